/*
 * Checks that the counter read through engine::visualRevision() goes up when a change alters what
 * would be drawn and stays put otherwise. One parameterised test builds a fresh Stage for each row
 * of kChanges, reads the counter, applies the row's change and reads again. The rows are of two
 * kinds: changes to something shown, which must count, and repeated values, undrawn properties or
 * edits under a hidden node, which must not. The counter is read without naming a scene, so only
 * the difference within one test has a meaning, not the absolute number.
 */
#include "engine/scene/VisualRevision.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A shown node with an image, a text and a group, beside a second shown node and under a
// hidden branch a node with the same components.
struct Stage {
    // The members are initialised from top to bottom and each one below needs one above it: the
    // root needs the scene, the nodes need their parents and the components need their nodes.
    // Moving a line up past what it uses would read a reference that is not yet bound.
    engine::Scene scene;
    engine::Node& root = scene.createRoot("Root");
    engine::Node& node = root.addChild("node");
    engine::Node& sibling = root.addChild("sibling");
    engine::Node& hidden = root.addChild("hidden");
    // Keeps its own active flag on and is hidden only through its parent. That is why the row that
    // turns this flag off is a real change of state and still must not count.
    engine::Node& underHidden = hidden.addChild("underHidden");
    engine::Image& image = node.add<engine::Image>();
    engine::Text& text = node.add<engine::Text>();
    engine::Group& group = node.add<engine::Group>();
    engine::Image& hiddenImage = underHidden.add<engine::Image>();
    engine::Text& hiddenText = underHidden.add<engine::Text>();

    // Runs after the whole tree is built and before the test takes its first reading, so nothing
    // done here is measured. The "same text" row repeats the string set here, so the two must be
    // changed together.
    Stage() {
        text.setText("Level 1");
        hidden.setActive(false);
    }
};

struct Change {
    std::string name;
    // Does the whole change in one call, since the test takes its readings right before and right
    // after it. The stage comes in as an argument and the lambdas capture nothing, so rows can
    // share the table without sharing nodes.
    std::function<void(Stage&)> apply;
    bool counts;
};

class VisualRevisionTest : public ::testing::TestWithParam<Change> {};

TEST_P(VisualRevisionTest, CountsWhatChangesThePictureAndNothingElse) {
    Stage stage;
    // Must come after the stage is built, because adding nodes and components counts as well, as
    // rows of the table demand.
    const std::uint64_t before = engine::visualRevision();
    GetParam().apply(stage);
    if (GetParam().counts) {
        // Asks only for a rise and not for exactly one step, so a setter that counts twice for one
        // change still passes. The other branch is strict: a single needless count fails it.
        EXPECT_GT(engine::visualRevision(), before);
    } else {
        EXPECT_EQ(engine::visualRevision(), before);
    }
}

const Change kChanges[] = {
    // What a shown node shows.
    {"moved",
     [](Stage& s) {
         // A row that counts has to set a value the stage does not already have. The "same
         // position" row shows that setting the current value again leaves the counter alone.
         s.node.setAnchoredPosition({10, 0});
     },
     true},
    {"resized",
     [](Stage& s) {
         s.node.setSize({300, 200});
     },
     true},
    {"scaled",
     [](Stage& s) {
         s.node.setLocalScale({2, 2});
     },
     true},
    {"turned", [](Stage& s) { s.node.setLocalRotation(15); }, true},
    {"pivot",
     [](Stage& s) {
         s.node.setPivot({0, 0});
     },
     true},
    {"anchors",
     [](Stage& s) {
         s.node.setAnchors({0, 0}, {1, 1});
     },
     true},
    {"offsets",
     [](Stage& s) {
         s.node.setOffsets({5, 5}, {5, 5});
     },
     true},
    {"world position",
     [](Stage& s) {
         s.node.setWorldPosition({100, 100, 0});
     },
     true},
    {"hidden", [](Stage& s) { s.node.setActive(false); }, true},
    {"branch shown", [](Stage& s) { s.hidden.setActive(true); }, true},
    {"reordered", [](Stage& s) { s.node.setAsLastSibling(); }, true},
    {"child added", [](Stage& s) { s.node.addChild("new"); }, true},
    {"moved under another", [](Stage& s) { s.node.setParent(&s.sibling); }, true},
    {"moved into the hidden branch", [](Stage& s) { s.node.setParent(&s.hidden); }, true},
    {"destroyed now", [](Stage& s) { s.node.destroyImmediate(); }, true},
    {"destroyed at the end of the frame",
     [](Stage& s) {
         // The row passes if either of these two calls raises the counter, so it checks the pair
         // and does not tell which of them counts.
         s.node.destroy();
         s.scene.endFrame();
     },
     true},
    {"cloned", [](Stage& s) { s.node.clone(&s.root); }, true},
    {"root made", [](Stage& s) { s.scene.createRoot("Other"); }, true},
    {"component added", [](Stage& s) { s.sibling.add<engine::Image>(); }, true},
    {"component removed", [](Stage& s) { s.node.removeComponent(s.image); }, true},
    {"component disabled", [](Stage& s) { s.image.setEnabled(false); }, true},
    {"image colour",
     [](Stage& s) {
         s.image.setColor({1, 0, 0, 1});
     },
     true},
    {"image fill", [](Stage& s) { s.image.setFill(engine::FillKind::Radial); }, true},
    {"image fill amount", [](Stage& s) { s.image.setFillAmount(0.5f); }, true},
    {"image fill origin", [](Stage& s) { s.image.setFillOrigin(1); }, true},
    {"image slice",
     [](Stage& s) {
         s.image.setSlice({4, 4, 4, 4});
     },
     true},
    {"image sprite", [](Stage& s) { s.image.setSprite(engine::Sprite::blank(4, 4, "blank")); }, true},
    {"image sprite key", [](Stage& s) { s.image.setSpriteKey("ui/other"); }, true},
    {"text", [](Stage& s) { s.text.setText("Level 2"); }, true},
    {"text font", [](Stage& s) { s.text.setFont(engine::FontRole::Title); }, true},
    {"text size", [](Stage& s) { s.text.setFontSize(20); }, true},
    {"text colour",
     [](Stage& s) {
         s.text.setColor({0, 0, 1, 1});
     },
     true},
    {"text align", [](Stage& s) { s.text.setAlign(engine::TextAlign::Left); }, true},
    {"text vertical align", [](Stage& s) { s.text.setVAlign(engine::TextVAlign::Top); }, true},
    {"text outline",
     [](Stage& s) {
         s.text.setOutline(engine::Color{0, 0, 0, 1});
     },
     true},
    {"text wrap", [](Stage& s) { s.text.setWrap(true); }, true},
    {"group alpha", [](Stage& s) { s.group.setAlpha(0.5f); }, true},
    {"canvas size",
     [](Stage& s) {
         // Changes a setting of the scene and touches no node or component, so the counter has to
         // cover the scene too.
         s.scene.setCanvasSize({540, 960});
     },
     true},
    // Pixels written into a sprite show wherever it is drawn.
    {"sprite pixels", [](Stage&) { engine::Sprite::blank(4, 4, "drawn")->markChanged(); }, true},
    // The same values again change nothing.
    {"same position", [](Stage& s) { s.node.setAnchoredPosition(s.node.anchoredPosition()); }, false},
    {"same local position", [](Stage& s) { s.node.setLocalPosition(s.node.localPosition()); }, false},
    {"same size", [](Stage& s) { s.node.setSize(s.node.size()); }, false},
    {"same scale", [](Stage& s) { s.node.setLocalScale(s.node.localScale()); }, false},
    {"same turn", [](Stage& s) { s.node.setLocalRotation(s.node.localRotation()); }, false},
    {"same offsets", [](Stage& s) { s.node.setOffsets(s.node.offsetMin(), s.node.offsetMax()); }, false},
    {"same activity", [](Stage& s) { s.node.setActive(true); }, false},
    {"same place", [](Stage& s) { s.node.setSiblingIndex(s.node.siblingIndex()); }, false},
    {"same colour", [](Stage& s) { s.image.setColor(s.image.color()); }, false},
    {"same fill amount", [](Stage& s) { s.image.setFillAmount(s.image.fillAmount()); }, false},
    {"same text", [](Stage& s) { s.text.setText("Level 1"); }, false},
    {"same alpha", [](Stage& s) { s.group.setAlpha(s.group.alpha()); }, false},
    {"same enabled", [](Stage& s) { s.image.setEnabled(true); }, false},
    // Not drawn at all: names, tags, touch rules.
    {"renamed", [](Stage& s) { s.node.setName("other"); }, false},
    {"tagged", [](Stage& s) { s.node.setTag("Pic"); }, false},
    {"touch rule", [](Stage& s) { s.image.setRaycastTarget(false); }, false},
    // Under a hidden node nothing shows until the branch is shown, which counts itself.
    {"hidden node moved",
     [](Stage& s) {
         // The same position as in the "moved" row, which counts. The two rows differ only in that
         // this node has a hidden parent.
         s.underHidden.setAnchoredPosition({10, 0});
     },
     false},
    {"hidden image coloured",
     [](Stage& s) {
         // The same colour as in the "image colour" row, so here too the hidden parent alone
         // decides the result.
         s.hiddenImage.setColor({1, 0, 0, 1});
     },
     false},
    {"hidden text changed", [](Stage& s) { s.hiddenText.setText("Level 9"); }, false},
    {"hidden node's own flag", [](Stage& s) { s.underHidden.setActive(false); }, false},
};

// Makes one test out of each row, so a new row needs no other code. The last argument supplies the
// test names, which GoogleTest needs to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Changes, VisualRevisionTest, ::testing::ValuesIn(kChanges), testsupport::CaseName());

} // namespace
