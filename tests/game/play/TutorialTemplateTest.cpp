#include "TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

nlohmann::json Read(const std::string& name) {
    std::ifstream in(testsupport::sourceDir().string() + "/content/templates/" + name + ".json");
    return nlohmann::json::parse(in, nullptr, false);
}

// The tutorial window is the play window with the tutorial's parts added at the end of its
// content: its shared layout must stay the play window's, node for node, or the tutorial would
// look and behave unlike the levels it teaches.
TEST(TutorialTemplate, HoldsThePlayWindowsLayoutNodeForNode) {
    const nlohmann::json play = Read("GameWindow");
    const nlohmann::json tutorial = Read("NewGuideWindow");
    ASSERT_FALSE(play.is_discarded());
    ASSERT_FALSE(tutorial.is_discarded());
    nlohmann::json playRoot = play["root"];
    nlohmann::json tutorialRoot = tutorial["root"];
    EXPECT_EQ(tutorialRoot["components"][0]["type"], "NewGuideWindow");
    EXPECT_EQ(tutorialRoot["components"][0]["layer"], playRoot["components"][0]["layer"]);
    nlohmann::json& playMain = playRoot["children"][0];
    nlohmann::json& tutorialMain = tutorialRoot["children"][0];
    ASSERT_EQ(tutorialMain["name"], "obj_Main");
    const auto& shared = playMain["children"];
    auto& own = tutorialMain["children"];
    ASSERT_GT(own.size(), shared.size());
    for (size_t i = 0; i < shared.size(); ++i) {
        EXPECT_EQ(own[i], shared[i]) << "obj_Main child " << i << " (" << shared[i]["name"] << ")";
    }
    // Everything else of the two roots is the same too.
    for (nlohmann::json* root : {&playRoot, &tutorialRoot}) {
        root->erase("name");
        root->erase("components");
        (*root)["children"][0].erase("children");
    }
    EXPECT_EQ(tutorialRoot, playRoot);
}

} // namespace
