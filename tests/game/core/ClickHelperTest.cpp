/*
 * Registers callbacks on a button through a helper, sends one tap through the pointer dispatcher
 * and compares what was heard. All registrations on a button share one listener, which holds one
 * callback for each kind of event and one argument array for all of them. A later registration can
 * therefore change the arguments that an earlier callback receives.
 */
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/UICLickHelper.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace {

using VantyrGame::ObjectArray;
using VantyrGame::UICLickHelper;
using VantyrGame::UIListener;

class ClickHelperTest : public ::testing::Test {
protected:
    // Members are initialized in the order of declaration, so the scene has to stay above the
    // references taken from it.
    engine::Scene scene;
    engine::Node& window = scene.createRoot("window");
    engine::Node& button = window.addChild("btn_Start");
    UICLickHelper& helper = window.add<UICLickHelper>();
    engine::Input input;
    engine::PointerDispatcher dispatcher;
    std::vector<std::string> heard;

    void SetUp() override {
        // Gives the button an area and a graphic for the tap to land on.
        button.setSizeDelta({200, 100});
        button.add<engine::Image>();
    }
    // Queues press, move and release before a single dispatch, which then delivers down, drag, up
    // and click in that order. The move of 5 units is enough for a drag and still leaves the
    // release a click.
    void tap() {
        input.pointerDown(0, {540, 960}, true);
        input.pointerMove(0, {545, 960});
        input.pointerUp(0, {545, 960});
        dispatcher.dispatch(input, scene);
    }
    // Makes a callback that appends one line to heard. The argument must be stored as a
    // std::string: any_cast throws for any other type, a plain string literal included.
    UIListener::Callback record(std::string what) {
        return [this, what](const engine::PointerEvent& e, const ObjectArray& args) {
            std::string text = what + " touches=" + std::to_string(e.touchCount);
            if (!args.empty()) {
                text += " arg=" + std::any_cast<std::string>(args[0]);
            }
            heard.push_back(text);
        };
    }
};

TEST_F(ClickHelperTest, EachKindReachesItsCallbackWithTheArguments) {
    helper.OnClickDown(button, record("down"));
    helper.OnDrag(button, record("drag"));
    helper.OnClickUp(button, record("up"));
    // Only this last registration passes an argument, yet all four callbacks report it, because
    // the array belongs to the listener.
    helper.OnClick(button, record("click"), ObjectArray{std::string("level 3")});
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"down touches=1 arg=level 3", "drag touches=1 arg=level 3",
                                               "up touches=1 arg=level 3", "click touches=1 arg=level 3"}));
    EXPECT_EQ(button.getAll<UIListener>().size(), 1u) << "one listener holds every kind";
}

TEST_F(ClickHelperTest, ASecondRegistrationReplacesTheFirst) {
    helper.OnClick(button, record("first"));
    helper.OnClick(button, record("second"));
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"second touches=1"}));
}

TEST_F(ClickHelperTest, NoneKeepsTheArgumentsAnEmptyArrayReplacesThem) {
    helper.OnClick(button, record("click"), ObjectArray{std::string("kept")});
    // nullopt leaves the stored arguments alone, so the down callback reports "kept" although it
    // was registered without any.
    helper.OnClickDown(button, record("down"), std::nullopt);
    tap();
    EXPECT_EQ(heard.front(), "down touches=1 arg=kept");
    heard.clear();
    // Leaving the parameter out passes an empty array, which clears "kept" for the click callback
    // too. The click is delivered last, hence back().
    helper.OnClickUp(button, record("up"));
    tap();
    EXPECT_EQ(heard.back(), "click touches=1");
}

TEST_F(ClickHelperTest, ListenerWithoutCallbacksIgnoresEvents) {
    button.add<UIListener>();
    tap();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ClickHelperTest, GetOrAddComponentReusesTheExistingOne) {
    auto& first = helper.GetOrAddComponent<UIListener>(button);
    EXPECT_EQ(&helper.GetOrAddComponent<UIListener>(button), &first);
}

} // namespace
