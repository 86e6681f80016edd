#pragma once
// Readable names for the cases of parameterised tests, so listings and ctest show
// "Suite/Test/restart_mid_second_loop" instead of "/0" with a dump of the case's bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

/// `text` as a GoogleTest name: letters and digits kept, every other run of characters
/// becomes one '_'; "case" when nothing is left. Pure function.
inline std::string testName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            name.push_back(c);
        } else if (!name.empty() && name.back() != '_') {
            name.push_back('_');
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? std::string("case") : name;
}

/// Name generator for INSTANTIATE_TEST_SUITE_P whose case struct has a `name` member; the
/// names of one suite must stay distinct after `testName`.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return testName(info.param.name);
    }
};

} // namespace testsupport
