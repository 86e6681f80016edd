/*
 * Holds one reliever for the whole process and passes requests to it; installing another replaces
 * the first.
 */
#include "engine/platform/SpaceRelief.h"

#include <utility>

namespace engine::storage {
namespace {

// A local static is built at first use, so it exists even for a call made during static
// initialisation.
SpaceReliever& installed() {
    static SpaceReliever reliever;
    return reliever;
}

} // namespace

void setSpaceReliever(SpaceReliever reliever) {
    installed() = std::move(reliever);
}

std::int64_t relieveSpace(std::int64_t bytes) {
    const SpaceReliever& reliever = installed();
    return reliever ? reliever(bytes) : 0;
}

} // namespace engine::storage
