/*
 * Checks how JSON templates become object trees, and how bad ones are refused. ParseText does the
 * checking, including whether each reference names an object, and Instantiate then builds the tree
 * in a test world. A small component defined here holds references to a button and a text, which
 * shows that references are resolved before creation and point into the new tree. The expected
 * messages name the file and the place at fault. The last test leaves templates aside and covers
 * button listeners.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

// A game-side component with a reference field, as the game's windows use them.
class Linker : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Tests", "Linker")
    Engine::Button* button = nullptr;
    // Like button, this points into the tree that was built; Linker does not own it, so it is good
    // only while that object lives.
    Engine::Text* label = nullptr;
    // Written in OnCreate alone, so it keeps what was known at that moment even though button can
    // be read later.
    bool buttonKnownAtCreate = false;
    // Looks up each reference by its member name in the JSON. The paths start at the object that
    // carries the Linker, so "Panel/Ok" on the window goes down two levels.
    void Configure(const Engine::TemplateFields& fields) override {
        button = fields.GetComponent<Engine::Button>("button");
        label = fields.GetComponent<Engine::Text>("label");
    }

  protected:
    // If creation ran before Configure, button would still be null here and the flag would stay
    // false.
    void OnCreate() override { buttonKnownAtCreate = button != nullptr; }
};

const char* windowJson = R"({
  "name": "Window",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas", "sortingLayer": "Ui"},
                 {"type": "Linker", "button": {"ref": "Panel/Ok"}, "label": {"ref": "Panel/Ok/Label"}}],
  "children": [
    {"name": "Panel", "rect": {"sizeDelta": [600, 400]}, "children": [
      {"name": "Ok", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [200, 80]},
       "components": [{"type": "Image", "color": "#336699"}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [{"type": "Text", "text": "确定", "fontSize": 40}]}]},
      {"name": "Volume", "active": false, "components": [{"type": "Slider", "maxValue": 10, "value": 4, "wholeNumbers": true}]}
    ]}
  ]
})";

}  // namespace

// The templates in these tests use the type name Linker, and a type name that is not registered is
// refused as unknown.
ENGINE_REGISTER_COMPONENT(Linker)

namespace {

TEST(TemplateTest, InstantiatesTheTreeWithFieldsAndResolvedReferencesBeforeCreation) {
    TestWorld test;
    auto tpl = Engine::ObjectTemplate::ParseText("Window.json", windowJson);
    auto& parent = test.World().CreateObject("Desktop");
    // The second argument replaces the name "Window" from the JSON, and the object has to be found
    // under its parent by the new name.
    auto& window = tpl->Instantiate(&parent, "MyWindow");
    EXPECT_EQ(window.Name(), "MyWindow");
    EXPECT_EQ(parent.Find("MyWindow"), &window);
    auto* linker = window.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->buttonKnownAtCreate);
    // The reference must lead to the button of this very tree, so pointers are compared and not
    // just values.
    EXPECT_EQ(linker->button, window.Find("Panel/Ok")->GetComponent<Engine::Button>());
    EXPECT_EQ(linker->label->GetText(), "确定");
    auto* slider = window.Find("Panel/Volume")->GetComponent<Engine::Slider>();
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_FALSE(window.Find("Panel/Volume")->ActiveSelf());
    // Rect layout: the button sits 100 units below the panel's centre.
    auto rect = window.Find("Panel/Ok")->GetTransform().CanvasRect();
    // The button is 200 x 80 with its centre at (0, -100), so the corner lies at x = 0 - 200 / 2 =
    // -100 and y = -100 - 80 / 2 = -140.
    EXPECT_FLOAT_EQ(rect.x, -100);
    EXPECT_FLOAT_EQ(rect.y, -140);
}

TEST(TemplateTest, BadTemplatesFailWithTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Neighbouring cases differ in the check they reach. A pivot of [1] has the wrong shape, while
    // 1e300 has the right shape but does not fit a float. A layer of 1e20 is not written as an
    // integer, while 99999999999 is one but lies outside the range. 10E557 does not even fit a
    // double, so it stops in the JSON reader.
    const Case cases[] = {
        {R"({"name": "W", "children": [ {"name": "A"}, ]})", "W.json: line 1, column "},
        {R"({"name": "W", "children": [{"name": "A", "components": [{"type": "Sliderr"}]}]})",
         "W.json: W/A: unknown component type 'Sliderr'"},
        {R"({"name": "W", "components": [{"type": "Linker", "button": {"ref": "Nope/Ok"}}]})",
         "W.json: W (Linker): reference 'Nope/Ok' names no object"},
        {R"({"name": "W", "activ": true})", "W.json: W: unknown member 'activ'"},
        {R"({"name": "W", "rect": {"pivot": [1]}})", "W.json: W: 'pivot' must be [x, y]"},
        {R"({"name": "W", "rect": {"pivot": [1e300, 0]}})",
         "W.json: W: field 'pivot' must be numbers a float"},
        {R"({"name": "W", "layer": 1e20})", "W.json: W: field 'layer' must be an integer"},
        {R"({"name": "W", "layer": 99999999999})", "W.json: W: field 'layer' must be an integer from"},
        // Found by fuzzing: a number too large for a double escaped as a JSON library error.
        {R"({"name": "W", "layer": 10E557})", "W.json: malformed JSON: [json.exception.out_of_range.406]"},
    };
    for (auto& c : cases) {
        try {
            Engine::ObjectTemplate::ParseText("W.json", c.json);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Engine::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// The parser's check and the built tree read a path alike: what one accepts the other resolves
// to the same object.
TEST(TemplateTest, ReferencePathsStepFromTheObjectUpAndFromTheRoot) {
    struct Case {
        const char* path;
        bool names;
    };
    // Paths start at Panel, whose parent is the root W. "Ok/Label/../" goes down to Label and back
    // up to Ok, and a leading slash starts at W. "../.." climbs above W and names nothing.
    // "/../Panel/Ok" fails for the same reason: a step above the root is not ignored, although the
    // rest of the path exists.
    const Case cases[] = {
        {"Ok", true},        {"./Ok", true},          {"Ok/", true},   {"../Panel/Ok", true},
        {"/Panel/Ok", true}, {"Ok/Label/../", true},  {"Nope", false}, {"../..", false},
        {"/..", false},      {"/../Panel/Ok", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string json = std::string(R"({"name": "W", "children": [{"name": "Panel",
            "components": [{"type": "Linker", "button": {"ref": ")") +
                                 c.path + R"("}}],
            "children": [{"name": "Ok", "components": [{"type": "Button"}],
                          "children": [{"name": "Label"}]}]}]})";
        // A bad path is refused while parsing, so this branch needs no world.
        if (!c.names) {
            EXPECT_THROW(Engine::ObjectTemplate::ParseText("W.json", json), Engine::FormatError);
            continue;
        }
        TestWorld test;
        auto& window = Engine::ObjectTemplate::ParseText("W.json", json)->Instantiate(nullptr);
        EXPECT_EQ(window.Find("Panel")->GetComponent<Linker>()->button,
                  window.Find("Panel/Ok")->GetComponent<Engine::Button>());
    }
}

// Parsing and building recurse, so nesting is bounded: deep trees fail with a format error, not
// a stack overflow.
TEST(TemplateTest, NestingIsLimitedWithTheFileAndThePlace) {
    // Wraps a leaf in the given number of parents, so the tree is depth + 1 objects deep. MaxDepth
    // - 1 parents therefore give exactly MaxDepth levels, the deepest tree accepted.
    auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
        text += R"({"name": "Leaf"})";
        for (std::size_t i = 0; i < depth; ++i) text += "]}";
        return text;
    };
    EXPECT_NO_THROW(
        Engine::ObjectTemplate::ParseText("W.json", nested(Engine::ObjectTemplate::MaxDepth - 1)));
    // The cases are stopped at different stages. One level too many is reported with an object
    // path, 20000 levels with a line and column of the text, and the 5000 arrays are too deep as a
    // value inside a component.
    const std::pair<std::string, std::string> cases[] = {
        {nested(Engine::ObjectTemplate::MaxDepth), "W.json: A/A/A"},
        {nested(20000), "W.json: line 1, column "},
        {R"({"name": "W", "components": [{"type": "Linker", "x": )" + std::string(5000, '[') +
             std::string(5000, ']') + "}]}",
         "nested deeper than"},
    };
    for (auto& [json, expected] : cases) {
        try {
            // The same object is tried as the root of a scene and, after the catch, as a template
            // of its own, so both parsers have to hold the limit.
            Engine::SceneTemplate::ParseText("W.json", R"({"roots": [)" + json + "]}");
            ADD_FAILURE() << "accepted a scene of " << json.size() << " bytes";
        } catch (const Engine::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        EXPECT_THROW(Engine::ObjectTemplate::ParseText("W.json", json), Engine::FormatError);
    }
}

TEST(TemplateTest, ButtonListenersRunInOrderAndAFailingOneDoesNotStopTheNext) {
    TestWorld test;
    auto& b = test.World().CreateObject("Ok").AddComponent<Engine::Button>();
    std::vector<int> order;
    b.OnClick().Add([&] { order.push_back(1); });
    // Stands between two good listeners, so the expected order {1, 3} shows that the exception was
    // caught per listener. Click still returns true, and the error goes to the log with the object
    // and component named.
    b.OnClick().Add([&] { throw Engine::InvalidOperationError("listener failed"); });
    b.OnClick().Add([&] { order.push_back(3); });
    EXPECT_TRUE(b.Click());
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(test.Logged(Engine::LogType::Exception, "Ok (Button): listener failed"));
    b.SetInteractable(false);
    EXPECT_FALSE(b.Click());
    // The count is still 2, so the refused click ran no listener.
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
