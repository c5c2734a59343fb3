/*
 * Works out where a transform lies, as laid out and as drawn, by walking up its parents on each
 * call; no result is cached. Position and CanvasRect lean on each other along that chain: a rect
 * takes its world position from its canvas pivot, while a rect under a plain parent is laid out
 * from that parent's position. CanvasPlacement starts from the finished layout and adds scale,
 * mirroring and rotation.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"

namespace Engine {

std::uint64_t Transform::stamps = 0;

Transform* Transform::Parent() const {
    SceneObject* p = owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

// A plain transform counts its direct parent's scale but no rotation: a parent at x 10 with scale
// 2 and a local x of 3 give 16.
Vector3 Transform::Position() const {
    if (isRect) {
        Vector2 pivotPoint = CanvasPivot();
        return {pivotPoint.x / CanvasUnitsPerWorldUnit, pivotPoint.y / CanvasUnitsPerWorldUnit,
                localPosition.z};
    }
    Transform* parent = Parent();
    if (!parent)
        return localPosition;
    Vector3 base = parent->Position();
    Vector3 s = parent->LocalScale();
    return {base.x + localPosition.x * s.x, base.y + localPosition.y * s.y, base.z + localPosition.z * s.z};
}

void Transform::SetPosition(Vector3 world) {
    Vector3 current = Position();
    Vector3 delta = world - current;
    Vector3 local = localPosition;
    if (isRect) {
        local.x += delta.x * CanvasUnitsPerWorldUnit;
        local.y += delta.y * CanvasUnitsPerWorldUnit;
        local.z = world.z;
    } else {
        Transform* parent = Parent();
        Vector3 s = parent ? parent->LocalScale() : Vector3{1, 1, 1};
        // An axis the parent scales to zero cannot be moved by any local value, so it keeps the
        // old one instead of dividing by zero.
        local.x += s.x != 0 ? delta.x / s.x : 0;
        local.y += s.y != 0 ? delta.y / s.y : 0;
        local.z += s.z != 0 ? delta.z / s.z : 0;
    }
    Set(localPosition, local);
}

// All stamps come from one counter, so a later change anywhere up the chain exceeds every earlier
// stamp: own 5 and parent 9 give 9.
std::uint64_t Transform::PlacementStamp() const {
    std::uint64_t latest = stamp;
    for (const Transform* t = Parent(); t; t = t->Parent()) latest = std::max(latest, t->stamp);
    return latest;
}

Transform::Rect Transform::CanvasRect() const {
    if (isCanvasRoot)
        return {-canvasSize.x / 2, -canvasSize.y / 2, canvasSize.x, canvasSize.y};
    // A plain transform is a point; its parent's rect would only be thrown away.
    if (!isRect) {
        Vector3 p = Position();
        return {p.x * CanvasUnitsPerWorldUnit, p.y * CanvasUnitsPerWorldUnit, 0, 0};
    }
    // Without a parent this stays a zero-sized rect at the origin, so all anchors fall on that
    // point.
    Rect parentRect;
    if (Transform* parent = Parent()) {
        if (parent->IsRect()) {
            parentRect = parent->CanvasRect();
        } else {
            Vector3 p = parent->Position();
            parentRect = {p.x * CanvasUnitsPerWorldUnit, p.y * CanvasUnitsPerWorldUnit, 0, 0};
        }
    }
    float minX = parentRect.x + anchorMin.x * parentRect.width;
    float minY = parentRect.y + anchorMin.y * parentRect.height;
    float maxX = parentRect.x + anchorMax.x * parentRect.width;
    float maxY = parentRect.y + anchorMax.y * parentRect.height;
    // Under a parent 800 wide starting at -400, anchors 0 to 1 with sizeDelta -20 give a width of
    // 780; with pivot 0.5 and local x 0 the left edge is -390.
    float width = (maxX - minX) + sizeDelta.x;
    float height = (maxY - minY) + sizeDelta.y;
    float pivotX = minX + (maxX - minX) * pivot.x + localPosition.x;
    float pivotY = minY + (maxY - minY) * pivot.y + localPosition.y;
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

Vector2 Transform::CanvasPivot() const {
    Rect r = CanvasRect();
    if (!isRect)
        return {r.x, r.y};
    return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A y rotation within 90 degrees of 180 turns the drawing round: a mirror.
bool Mirrored(float yDegrees) {
    // The absolute value and remainder bring -180 and 540 both to 180.
    float y = std::fmod(std::fabs(yDegrees), 360.0f);
    return y > 90.0f && y < 270.0f;
}

}  // namespace

Transform::Placement Transform::CanvasPlacement() const {
    Rect r = CanvasRect();
    Placement p;
    p.centre = {r.x + r.width / 2, r.y + r.height / 2};
    p.size = {r.width, r.height};
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t->isCanvasRoot)
            break;
        Vector3 s = t->localScale;
        if (Mirrored(t->localRotation.y))
            s.x = -s.x;
        const float turn = t->localRotation.z;
        if (s.x == 1 && s.y == 1 && turn == 0)
            continue;
        // A rect's children sit in its rect, so they move with it; a plain transform's children
        // already include its scale in their positions.
        if (t->isRect) {
            // The pivot comes from the unscaled layout; ancestors further up then move the whole
            // result in their own turn.
            Vector2 pivotPoint = t->CanvasPivot();
            Vector2 offset = p.centre - pivotPoint;
            offset = Rotate({offset.x * s.x, offset.y * s.y}, turn);
            p.centre = pivotPoint + offset;
        }
        p.size = {p.size.x * std::fabs(s.x), p.size.y * std::fabs(s.y)};
        p.scale = {p.scale.x * std::fabs(s.x), p.scale.y * std::fabs(s.y)};
        // Two mirrors on the same axis cancel out, hence the exclusive or.
        p.flipX ^= s.x < 0;
        p.flipY ^= s.y < 0;
        // Scale comes before rotation: a mirror turns what lies inside the other way round.
        if ((s.x < 0) != (s.y < 0))
            p.angle = -p.angle;
        // A drawing at 30 degrees under a parent mirrored in x and turned by 10 ends at -30 + 10 =
        // -20.
        p.angle += turn;
    }
    return p;
}

// Turns the point back by the drawn angle and compares it with an upright box, edges included.
bool Transform::Placement::Contains(Vector2 point) const {
    Vector2 local = Rotate(point - centre, -angle);
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

}  // namespace Engine
