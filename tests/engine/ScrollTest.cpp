/*
 * Builds a scrolling list from JSON templates under a canvas and checks how items are stacked and
 * how far the content can move. The item count sets the content height, the content height less
 * the 400 unit view sets the scroll range, and the normalized position runs from 1 at the top to 0
 * at the bottom.
 */
#include <gtest/gtest.h>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

// Content is as wide as the list, hangs from its top edge and starts with no height, so the height
// measured later comes from the items.
const char* listJson = R"({
  "name": "List", "rect": {"sizeDelta": [600, 400]},
  "components": [{"type": "ScrollRect", "content": {"ref": "Content"}}, {"type": "ScrollList", "spacing": 20}],
  "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}]
})";

const char* itemJson =
    R"({"name": "Item", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 100]},
  "components": [{"type": "Text", "text": "choice"}]})";

TEST(ScrollTest, AListResetsToACountOfStackedItemsAndScrollsWithinItsContent) {
    TestWorld test;
    auto& canvas = test.World().CreateObject("Canvas");
    canvas.GetTransform().SetCanvasRoot({1080, 1920});
    auto& object = Engine::ObjectTemplate::ParseText("List.json", listJson)->Instantiate(&canvas);
    auto& list = *object.GetComponent<Engine::ScrollList>();
    list.SetItemTemplate(Engine::ObjectTemplate::ParseText("Item.json", itemJson));
    list.Reset(6);
    ASSERT_EQ(list.Count(), 6);
    // Each item takes 100 plus 20 of spacing, so item 2 lies 2 * 120 = 240 down, and down is
    // negative.
    EXPECT_EQ(list.Item(2).GetTransform().AnchoredPosition().y, -240);
    auto& scroll = *list.Scroll();
    EXPECT_FLOAT_EQ(scroll.ContentHeight(), 6 * 100 + 5 * 20);
    EXPECT_FLOAT_EQ(scroll.ScrollableHeight(), 700 - 400);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1) << "starts at the top";

    std::vector<float> heard;
    scroll.OnValueChanged().Add([&](Engine::Vector2 v) { heard.push_back(v.y); });
    // Half of the 300 unit range, so the position falls from 1 to 0.5.
    scroll.ScrollBy(150);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
    scroll.ScrollBy(1000);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0) << "clamped at the bottom";
    scroll.ScrollBy(10);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.0f})) << "no change, no message";
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(scroll.Content()->GetTransform().AnchoredPosition().y, 0);

    // Two items need 2 * 100 + 20 = 220 units, less than the view, so the range is zero and not
    // negative.
    list.Reset(2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FLOAT_EQ(scroll.ScrollableHeight(), 0);
    scroll.ScrollBy(0);
    scroll.ScrollBy(-50);
    EXPECT_FLOAT_EQ(scroll.Content()->GetTransform().AnchoredPosition().y, 0)
        << "a list that fits stays at the top";
    EXPECT_THROW(list.Item(2), std::out_of_range);
}

}  // namespace
