/*
 * Checks the path from template JSON to live nodes: parsing gives either a result or a list of
 * errors, and instantiating a result builds its node tree in a scene, fills in the fields and
 * wakes the behaviours. A small behaviour defined here stands for a game window, and it must be
 * registered before any template that uses it is parsed, because unknown component types are parse
 * errors. The bad inputs check that errors name the file, the node and the problem. The last cases
 * read templates from a scratch folder through a library that finds them by name.
 */
#include "engine/scene/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Bind.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

namespace {

using engine::Node;
using engine::Scene;
using engine::Template;

// Covers both halves of a behaviour's start: title is filled from the JSON, and boundTitle stays
// null unless awake finds the child.
class TestWindow : public engine::Behaviour {
public:
    std::string title;
    engine::Text* boundTitle = nullptr;

    // A missing title is allowed and leaves the string empty. A title of the wrong type throws,
    // and the BadBehaviourField case shows that parsing already reports this as an error, before
    // anything is instantiated.
    void deserialize(const nlohmann::json& fields) override {
        if (auto it = fields.find("title"); it != fields.end()) {
            if (!it->is_string()) {
                throw std::invalid_argument("'title' must be a string");
            }
            title = it->get<std::string>();
        }
    }

protected:
    // The child may sit deeper than the first level: in kWindow it is under img_Panel. If it is
    // missing, bindChild throws before the assignment, so boundTitle keeps its null.
    void awake() override { boundTitle = &engine::bindChild<engine::Text>(node(), "txt_Title"); }
};

class TemplateTest : public ::testing::Test {
protected:
    // Runs once for each suite, and the fixtures derived from this one are suites of their own, so
    // in one process the same types are registered several times. Registration has to put up with
    // that.
    static void SetUpTestSuite() {
        engine::registerUiComponents();
        engine::BehaviourRegistry::add<TestWindow>("TestWindow");
    }
    // Many cases cause errors on purpose, so stderr is kept quiet. LogCapture still receives
    // messages while it is muted, which the missing-child test relies on.
    void SetUp() override { engine::log::setStderrMuted(true); }
    void TearDown() override { engine::log::setStderrMuted(false); }

    Scene scene;
};

const char* kWindow = R"({
  "template": "Dialog",
  "root": {
    "name": "Dialog", "anchorMin": [0, 0], "anchorMax": [1, 1],
    "components": [ { "type": "TestWindow", "title": "Hello" } ],
    "children": [
      { "name": "img_Panel", "size": [600, 400], "pos": [0, -100],
        "components": [ { "type": "Image", "color": "#FF000080", "fill": "radial", "fillAmount": 0.25 } ],
        "children": [
          { "name": "txt_Title", "active": false, "tag": "Pic", "anchorMin": [0, 0], "anchorMax": [1, 0],
            "pivot": [0.5, 0], "offsetMin": [20, 0], "offsetMax": [20, 0], "size": [0, 80],
            "components": [ { "type": "Text", "text": "Привет", "font": "title", "fontSize": 48 } ] }
        ] }
    ]
  }
})";

TEST_F(TemplateTest, InstantiatesTheTreeWithLayoutComponentsAndFields) {
    auto parse = Template::parse(kWindow, "Dialog.json");
    ASSERT_TRUE(parse.ok()) << (parse.errors.empty() ? "" : parse.errors.front());
    Node& dialog = parse.result->instantiate(scene);
    EXPECT_EQ(dialog.templateName(), "Dialog");
    auto* window = dialog.get<TestWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Hello");
    ASSERT_NE(window->boundTitle, nullptr) << "behaviours wake after the whole tree exists";

    Node* panel = dialog.findChild("img_Panel");
    ASSERT_NE(panel, nullptr);
    // On the 1080 x 1920 canvas the centre is (540, 960). A pos of (0, -100) moves the panel's
    // centre up to (540, 860), and taking off half of 600 x 400 gives the corner (240, 660).
    EXPECT_EQ(panel->worldRect(), (engine::Rect{240, 660, 600, 400}));
    auto* image = panel->get<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fill(), engine::FillKind::Radial);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // The colour's last two hex digits are alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(image->color().a, 128.0f / 255.0f, 1e-4f);

    // The title is inactive, yet both findChild and the binding in awake must reach it. Across,
    // its left edge is 240 + 20 = 260 and its width 600 - 20 - 20 = 560: a positive offsetMax
    // pulls the far edge inwards.
    Node* title = panel->findChild("txt_Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(title->tag(), "Pic");
    // Stretched horizontally with 20 px insets, 80 px tall from the panel's top edge.
    EXPECT_EQ(title->worldRect(), (engine::Rect{260, 660, 560, 80}));
    EXPECT_EQ(title->get<engine::Text>()->text(), "Привет");
}

TEST_F(TemplateTest, LevelTemplateTypeGoesOnTheTopNodeWithItsFields) {
    // Here the behaviour's type and fields stand beside "root" instead of in a component list. The
    // txt_Title child is there so that awake has something to bind.
    auto parse = Template::parse(R"({"template": "ClickArea_Stage_1", "type": "TestWindow",
        "fields": {"title": "level"},
        "root": {"name": "obj_AreaInfo", "children": [{"name": "txt_Title", "components": [{"type": "Text"}]}]}})",
                                 "pack:ClickArea_Stage_1");
    ASSERT_TRUE(parse.ok());
    Node& top = parse.result->instantiate(scene);
    ASSERT_NE(top.get<TestWindow>(), nullptr);
    EXPECT_EQ(top.get<TestWindow>()->title, "level");
}

struct BadTemplate {
    const char* label;
    const char* text;
    const char* expected; // a piece of the error text
};

// GoogleTest finds this by its name and parameter type. Without it the struct would be printed as
// raw bytes, which here are pointer values.
void PrintTo(const BadTemplate& c, std::ostream* os) {
    *os << c.label;
}

// TemplateTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base and make the fixture ambiguous.
class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateErrorTest, NamesFilePlaceAndProblem) {
    auto parse = Template::parse(GetParam().text, "Broken.json");
    EXPECT_FALSE(parse.ok());
    ASSERT_FALSE(parse.errors.empty());
    EXPECT_NE(parse.errors.front().find("Broken.json"), std::string::npos) << parse.errors.front();
    EXPECT_NE(parse.errors.front().find(GetParam().expected), std::string::npos) << parse.errors.front();
}

// The first error must contain the expected piece. In SyntaxError the doubled comma is on the
// third line, counting from one. In NumberBeyondAnyType the grammar is valid but the exponent
// overflows a double; the JSON library reports that differently from a parse error, and it must
// still come out as a syntax error.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        BadTemplate{"SyntaxError", "{\n  \"root\": {\n    \"name\": \"a\",,\n  }\n}", "line 3, column"},
        BadTemplate{
            "UnknownComponent",
            R"({"root": {"name": "a", "children": [{"name": "b", "components": [{"type": "Nope"}]}]}})",
            "node 'a/b': unknown component type 'Nope'"},
        BadTemplate{"BadColour",
                    R"({"root": {"name": "a", "components": [{"type": "Image", "color": "red"}]}})",
                    "node 'a': component 'Image': colour 'red'"},
        BadTemplate{"BadFill",
                    R"({"root": {"name": "a", "components": [{"type": "Image", "fill": "spiral"}]}})",
                    "'fill' must be"},
        BadTemplate{"BadBehaviourField",
                    R"({"root": {"name": "a", "components": [{"type": "TestWindow", "title": 3}]}})",
                    "'title' must be a string"},
        BadTemplate{"ShortVector", R"({"root": {"name": "a", "pos": [1]}})",
                    "'pos' must be an array of 2 numbers"},
        BadTemplate{"NamelessNode", R"({"root": {"name": "a", "children": [{"size": [1, 1]}]}})",
                    "node 'a': a node needs a string 'name'"},
        BadTemplate{"NoRoot", R"({"template": "x"})", "no 'root'"},
        BadTemplate{"NumberBeyondAnyType", R"({"root": {"name": "a", "z": 2777777777e7777777777}})",
                    "syntax error"},
        BadTemplate{"NotAnObject", "[1, 2]", "must be a JSON object"}),
    [](const auto& param) { return std::string(param.param.label); });

// The reader walks nodes recursively: a template nested 100,000 levels deep would run it out of
// stack. It is refused before it is read, naming the file.
TEST_F(TemplateTest, NestingBeyondTheLimitIsRefusedNamingTheFile) {
    // Builds the text with loops, so the helper itself doesn't recurse. nested(1) gives a root
    // with one child: each level opens an array and a node, the second loop closes them, and the
    // final braces close the root and the document.
    auto nested = [](int levels) {
        std::string text = R"({"root": {"name": "n")";
        for (int i = 0; i < levels; ++i) {
            text += R"(, "children": [{"name": "n")";
        }
        for (int i = 0; i < levels; ++i) {
            text += "}]";
        }
        return text + "}}";
    };
    // This document is 2 + 2 * 100000 = 200002 levels deep. The one with 127 child levels is 2 +
    // 254 = 256 deep, exactly the limit, and must still parse.
    auto deep = Template::parse(nested(100000), "Deep.json");
    EXPECT_FALSE(deep.ok());
    ASSERT_FALSE(deep.errors.empty());
    EXPECT_NE(deep.errors.front().find("Deep.json"), std::string::npos) << deep.errors.front();
    EXPECT_NE(deep.errors.front().find("nests deeper than 256 levels"), std::string::npos)
        << deep.errors.front();
    // 1 level for the document, 1 for the root, 2 per child level (the array and the node).
    EXPECT_TRUE(Template::parse(nested(127), "Fits.json").ok());
}

TEST_F(TemplateTest, EveryTruncationOfADocumentIsAnErrorNotACrash) {
    const std::string whole = kWindow;
    // Starts with empty input and ends with the text short of its last newline and brace. Each
    // piece is a view into whole with no terminating zero at its end, so the parser must keep to
    // the given length.
    for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
        auto parse = Template::parse(std::string_view(whole).substr(0, length), "Cut.json");
        EXPECT_FALSE(parse.ok()) << "cut at " << length;
        EXPECT_FALSE(parse.errors.empty()) << "cut at " << length;
    }
}

TEST_F(TemplateTest, MissingBoundChildIsAClearErrorNamingTemplateAndChild) {
    // Has to exist before instantiate, which is when the message is logged.
    engine::LogCapture capture;
    auto parse = Template::parse(R"({"template": "Broken", "root": {"name": "w",
        "components": [{"type": "TestWindow"}]}})",
                                 "Broken.json");
    ASSERT_TRUE(parse.ok());
    // A failed binding doesn't escape from instantiate: the node is still returned and the problem
    // goes to the log. A direct call to bindChild, as below, throws to its caller.
    Node& node = parse.result->instantiate(scene);
    EXPECT_EQ(node.get<TestWindow>()->boundTitle, nullptr);
    EXPECT_TRUE(
        capture.contains("template 'Broken': child 'txt_Title' (Text) is missing", engine::LogLevel::Error));
    EXPECT_THROW(engine::bindChild<Node>(node, "obj_None", "Broken"), engine::BindError);
}

class TemplateFolderTest : public TemplateTest {
protected:
    // Declared before folder, whose initialiser calls scratch.path(); members are initialised in
    // the order of declaration.
    testsupport::TempFolder scratch{"templates"};
    std::filesystem::path folder = scratch.path();

    void SetUp() override {
        // This override hides the base SetUp, so it must be called here to mute the log.
        TemplateTest::SetUp();
        write("Good.json", R"({"template": "Good", "root": {"name": "Good"}})");
        write("Bad.json", R"({"root": {"name": "Bad", "components": [{"type": "Missing"}]}})");
        write("Worse.json", "{ nope");
        library.setFolder(folder);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    engine::TemplateLibrary library;
};

TEST_F(TemplateFolderTest, LibraryFindsFilesAndInMemoryTemplates) {
    auto good = library.find("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(library.find("Good"), good) << "parsed once, kept";
    EXPECT_EQ(library.find("Bad"), nullptr);
    EXPECT_EQ(library.find("Absent"), nullptr);
    EXPECT_EQ(library.find("../Good"), nullptr);

    auto level =
        Template::parse(R"({"template": "ClickArea_Pool_3", "root": {"name": "obj_AreaInfo"}})", "pack");
    // The template is kept under its "template" name, not its root node's name. No file in the
    // folder has that name, so after remove the lookup gives null.
    library.add(level.result);
    EXPECT_EQ(library.find("ClickArea_Pool_3"), level.result);
    library.remove("ClickArea_Pool_3");
    EXPECT_EQ(library.find("ClickArea_Pool_3"), nullptr);
}

TEST_F(TemplateFolderTest, CheckAllReportsEveryBrokenFile) {
    auto errors = engine::checkAllTemplates(folder);
    // Good.json adds nothing, and the two broken files must be reported in name order for the
    // indexes below to hold.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Bad.json"), std::string::npos);
    EXPECT_NE(errors[0].find("unknown component type 'Missing'"), std::string::npos);
    EXPECT_NE(errors[1].find("Worse.json"), std::string::npos);
    EXPECT_NE(errors[1].find("syntax error"), std::string::npos);
}

} // namespace
