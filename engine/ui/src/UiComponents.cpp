/*
 * Binds four template names to their component types; calling it again is harmless only as far as
 * BehaviourRegistry::add accepts a known name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/BehaviourRegistry.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

void registerUiComponents() {
    BehaviourRegistry::add<Image>("Image");
    BehaviourRegistry::add<Text>("Text");
    BehaviourRegistry::add<Group>("Group");
    BehaviourRegistry::add<RectMask>("RectMask");
}

} // namespace engine
