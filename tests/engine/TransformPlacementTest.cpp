/*
 * Checks where a rect ends up on the canvas once its own and its parent's scale and rotation are
 * applied, and when its placement stamp moves. Both tests build the same three levels of canvas,
 * parent and child and look at the child. The first compares CanvasPlacement with positions worked
 * out by hand and tries Contains on it. The second runs a series of changes and expects the stamp
 * to grow only for those that can move the child.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// A 200 x 100 rect whose pivot is its left edge's middle, inside a 400 x 400 parent at the
// canvas centre.
struct Rig {
    // The pivot {0, 0.5} puts the middle of the child's left edge at the parent's centre.
    // Untransformed, the child covers x 0 to 200 and y -50 to 50, with its own centre at (100, 0).
    explicit Rig(Engine::World& world) {
        auto& canvas = world.CreateObject("Canvas");
        canvas.GetTransform().SetCanvasRoot({1080, 1920});
        parent = &canvas.CreateChild("Parent");
        parent->GetTransform().SetIsRect(true);
        parent->GetTransform().SetSizeDelta({400, 400});
        child = &parent->CreateChild("Child");
        auto& t = child->GetTransform();
        t.SetIsRect(true);
        t.SetPivot({0, 0.5f});
        t.SetSizeDelta({200, 100});
    }
    // Both objects belong to the world passed in, so a Rig must not be used after that world is
    // gone.
    Engine::SceneObject* parent;
    Engine::SceneObject* child;
};

TEST(TransformPlacementTest, ScaleRotationAndMirrorOfTheObjectAndItsAncestorsAreDrawn) {
    struct Case {
        const char* what;
        Vector3 childScale, childRotation, parentScale, parentRotation;
        // The centre starts 100 to the right of the pivot. Its own scale of 1.2 moves it to 120
        // and makes the size 240 x 120, and a turn of 90 moves it to (0, 100) while the size stays
        // 200 x 100. A parent scale of 2 doubles both, giving (200, 0) and 400 x 200.
        Vector2 centre, size;
        float angle;
        // A mirror is reported here and not in the other fields: the size stays positive and the
        // angle stays 0, whether it came from a y turn of 180 or from a scale of -1.
        bool flipX;
    } cases[] = {
        {"nothing", {1, 1, 1}, {}, {1, 1, 1}, {}, {100, 0}, {200, 100}, 0, false},
        {"its own scale grows about its pivot",
         {1.2f, 1.2f, 1},
         {},
         {1, 1, 1},
         {},
         {120, 0},
         {240, 120},
         0,
         false},
        {"its own turn is about its pivot",
         {1, 1, 1},
         {0, 0, 90},
         {1, 1, 1},
         {},
         {0, 100},
         {200, 100},
         90,
         false},
        {"a parent's scale moves it too", {1, 1, 1}, {}, {2, 2, 1}, {}, {200, 0}, {400, 200}, 0, false},
        {"a parent's turn carries it round",
         {1, 1, 1},
         {},
         {1, 1, 1},
         {0, 0, 180},
         {-100, 0},
         {200, 100},
         180,
         false},
        {"a y turn of 180 mirrors", {1, 1, 1}, {0, 180, 0}, {1, 1, 1}, {}, {-100, 0}, {200, 100}, 0, true},
        {"a negative scale mirrors", {-1, 1, 1}, {}, {1, 1, 1}, {}, {-100, 0}, {200, 100}, 0, true},
    };
    for (auto& c : cases) {
        // A new world per case keeps one case's scale and rotation out of the next.
        TestWorld test;
        Rig rig(test.World());
        rig.child->GetTransform().SetLocalScale(c.childScale);
        rig.child->GetTransform().SetLocalRotation(c.childRotation);
        rig.parent->GetTransform().SetLocalScale(c.parentScale);
        rig.parent->GetTransform().SetLocalRotation(c.parentRotation);
        auto p = rig.child->GetTransform().CanvasPlacement();
        // The tolerance absorbs float rounding from the rotations.
        EXPECT_NEAR(p.centre.x, c.centre.x, 0.01f) << c.what;
        EXPECT_NEAR(p.centre.y, c.centre.y, 0.01f) << c.what;
        EXPECT_NEAR(p.size.x, c.size.x, 0.01f) << c.what;
        EXPECT_NEAR(p.size.y, c.size.y, 0.01f) << c.what;
        EXPECT_NEAR(p.angle, c.angle, 0.01f) << c.what;
        EXPECT_EQ(p.flipX, c.flipX) << c.what;
        EXPECT_TRUE(p.Contains(p.centre)) << c.what;
    }

    // A turned rect holds the points of its turned shape only.
    TestWorld test;
    Rig rig(test.World());
    rig.child->GetTransform().SetLocalRotation({0, 0, 90});
    auto p = rig.child->GetTransform().CanvasPlacement();
    // After the turn the child covers x -50 to 50 and y 0 to 200, so (0, 190) is inside. (150, 0)
    // was inside before the turn and is now outside.
    EXPECT_TRUE(p.Contains({0, 190}));
    EXPECT_FALSE(p.Contains({150, 0})) << "where it lay before it turned";
}

}  // namespace

namespace {

TEST(TransformPlacementTest, ThePlacementStampGrowsWithAnyChangeToTheTransformOrAnAncestorOnly) {
    TestWorld test;
    Rig rig(test.World());
    auto& grandchild = rig.child->CreateChild("Grandchild");
    // Starts as an unrelated tree and later becomes the child's new parent, so changing it has to
    // count only after that step.
    auto& other = test.World().CreateObject("Other");
    const Engine::Transform& watched = rig.child->GetTransform();
    // The cases share one rig and depend on their order. "A position it already has" repeats the
    // {5, 0} set by the first case, and the last two cases need the move to the other parent.
    // Reordering them would change which ones grow.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool grows;
    } cases[] = {
        {"its own position", [&] { rig.child->GetTransform().SetAnchoredPosition({5, 0}); }, true},
        {"its parent's size", [&] { rig.parent->GetTransform().SetSizeDelta({300, 400}); }, true},
        {"its parent's scale", [&] { rig.parent->GetTransform().SetLocalScale({2, 2, 1}); }, true},
        {"its pivot", [&] { rig.child->GetTransform().SetPivot({1, 0.5f}); }, true},
        {"its turn", [&] { rig.child->GetTransform().SetLocalRotation({0, 180, 0}); }, true},
        {"a position it already has", [&] { rig.child->GetTransform().SetAnchoredPosition({5, 0}); }, false},
        {"a world position it already has",
         [&] { rig.child->GetTransform().SetPosition(rig.child->GetTransform().Position()); }, false},
        {"its child", [&] { grandchild.GetTransform().SetLocalPosition({1, 2, 3}); }, false},
        {"another tree", [&] { other.GetTransform().SetLocalPosition({1, 2, 3}); }, false},
        {"another parent", [&] { rig.child->SetParent(&other); }, true},
        {"the new parent", [&] { other.GetTransform().SetLocalPosition({4, 2, 3}); }, true},
        {"the old parent", [&] { rig.parent->GetTransform().SetSizeDelta({100, 100}); }, false},
    };
    for (const Case& c : cases) {
        // Read again before each change, so a case is measured against the state the previous one
        // left.
        const std::uint64_t before = watched.PlacementStamp();
        c.change();
        EXPECT_EQ(watched.PlacementStamp() > before, c.grows) << c.what;
    }
}

}  // namespace
