#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/ScrollRect.h"
#include "support/TestWorld.h"

namespace {

// Two canvases: a back one whose button lies under a front one's label, and a scroll view (no
// image of its own) whose row is hidden below its viewport.
const char* backJson = R"({
  "name": "Back", "components": [{"type": "Canvas", "sortingOrder": 0}],
  "children": [
    {"name": "Deep", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [400, 400]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "List", "rect": {"anchoredPosition": [0, -600], "sizeDelta": [400, 200]},
     "components": [{"type": "ScrollRect", "content": {"ref": "Content"}}],
     "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 600]},
       "children": [{"name": "Row", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 100]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]}
  ]})";
const char* frontJson = R"({
  "name": "Front", "components": [{"type": "Canvas", "sortingOrder": 5}],
  "children": [
    {"name": "Glass", "rect": {"anchoredPosition": [100, 0], "sizeDelta": [100, 100]},
     "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Label", "rect": {"anchoredPosition": [-100, 0], "sizeDelta": [100, 100]},
     "components": [{"type": "Text", "text": "x"}]},
    {"name": "Sign", "rect": {"anchoredPosition": [0, 150], "sizeDelta": [100, 100]},
     "components": [{"type": "Text", "text": "x", "raycastTarget": true}]}
  ]})";

TEST(PointerInputTest, RaycastsFindTheTopmostTargetInDrawOrderAndInsideViewports) {
    TestWorld test;
    // The front canvas is made first: sorting order, not tree order, puts it on top.
    Engine::ObjectTemplate::ParseText("Front.json", frontJson)->Instantiate(nullptr);
    auto& back = Engine::ObjectTemplate::ParseText("Back.json", backJson)->Instantiate(nullptr);
    test.Step();
    Engine::PointerInput pointer(test.World());

    struct Case {
        Engine::Vector2 at;
        const char* expected;  // "" for nothing
    } cases[] = {
        {{100, 0}, "Deep"},   // an image that is no raycast target lets the pointer through
        {{-100, 0}, "Deep"},  // so does a plain label
        {{0, 150}, "Sign"},   // a text marked as a target catches it
        {{0, -650}, "List"},  // the row below the viewport is not there
        {{0, 300}, ""},
    };
    for (auto& c : cases) {
        auto* hit = pointer.RaycastAt(c.at);
        EXPECT_EQ(hit ? hit->Name() : "", c.expected) << c.at.x << "," << c.at.y;
    }

    std::vector<std::string> heard;
    pointer.OnEnter().Add([&](Engine::SceneObject& o) { heard.push_back("enter " + o.Name()); });
    pointer.OnExit().Add([&](Engine::SceneObject& o) { heard.push_back("exit " + o.Name()); });
    pointer.Move({0, 0});
    pointer.Move({10, 10});
    pointer.Move({0, 150});
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Deep", "exit Deep", "enter Sign"}));

    // A drag of the list scrolls it and is no click on the row it began on.
    int rowClicks = 0;
    back.Find("List/Content/Row")->GetComponent<Engine::Button>()->OnClick().Add([&] { ++rowClicks; });
    auto* scroll = back.Find("List")->GetComponent<Engine::ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0);  // the row is in view
    pointer.Down({0, -650});
    pointer.Move({0, -700});
    pointer.Up({0, -700});
    EXPECT_EQ(rowClicks, 0);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(0);
    pointer.Down({0, -650});
    pointer.Up({0, -650});
    EXPECT_EQ(rowClicks, 1);

    // The wheel rolls the view under the pointer, even where it has no item.
    scroll->SetVerticalNormalizedPosition(1);
    pointer.Move({0, -520});
    pointer.Wheel(-1);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
}

}  // namespace
