/*
 * Parses a small template, instantiates it into a scene and checks what engine::dumpScene reports.
 * The dump is a JSON array with one entry per node, which the test files under each node's path
 * before it looks at single members.
 */
#include "engine/app/SceneDump.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(SceneDumpTest, ListsEveryNodeWithEffectiveValues) {
    // Comes before the parse: the template names Group, Image and Text components, and a component
    // type that is not registered is a parse error.
    engine::registerUiComponents();
    engine::Scene scene;
    auto parsed = engine::Template::parse(R"({"template": "T", "root": {
        "name": "W", "anchorMin": [0,0], "anchorMax": [1,1],
        "components": [{"type": "Group", "alpha": 0.5}],
        "children": [
          {"name": "img", "anchorMin": [0,0], "pivot": [0,0], "pos": [10,20], "size": [30,40],
           "components": [{"type": "Image", "sprite": "ui/none", "color": "#FFFFFF80"}]},
          {"name": "off", "active": false, "children": [{"name": "inner"}]},
          {"name": "txt", "components": [{"type": "Text", "text": "Привет"}]}
        ]}})",
                                          "t");
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
    parsed.result->instantiate(scene);

    auto dump = engine::dumpScene(scene);
    // W, img, off, inner and txt: inactive nodes are listed too.
    ASSERT_EQ(dump.size(), 5u);
    // ordered_json keeps members in the order written; plain json would sort them and defeat the
    // key check below.
    std::map<std::string, nlohmann::ordered_json> byPath;
    for (const auto& node : dump) {
        byPath[node.at("path").get<std::string>()] = node;
    }
    // Members come in the documented order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : byPath.at("W/img").items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "name", "active", "rect", "alpha", "sprite"}));
    EXPECT_EQ(byPath.at("W/img").at("rect"), nlohmann::ordered_json::parse("[10.0, 20.0, 30.0, 40.0]"));
    // The picture's colour ends in 0x80, so its own 128/255 is multiplied by the parent group's
    // 0.5, about 0.251.
    EXPECT_NEAR(byPath.at("W/img").at("alpha").get<double>(), 0.5 * 128.0 / 255.0, 1e-6);
    EXPECT_EQ(byPath.at("W/img").at("sprite"), "ui/none");
    EXPECT_FALSE(byPath.at("W/off").at("active").get<bool>());
    // Active itself, but under an inactive parent.
    EXPECT_FALSE(byPath.at("W/off/inner").at("active").get<bool>());
    EXPECT_EQ(byPath.at("W/txt").at("text"), "Привет");
    EXPECT_FALSE(byPath.at("W/txt").contains("sprite"));
    EXPECT_NEAR(byPath.at("W").at("alpha").get<double>(), 0.5, 1e-6);
}

} // namespace
