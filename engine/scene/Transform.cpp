#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Transform* Transform::Parent() const {
    SceneObject* p = owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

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
    if (isRect) {
        localPosition.x += delta.x * CanvasUnitsPerWorldUnit;
        localPosition.y += delta.y * CanvasUnitsPerWorldUnit;
        localPosition.z = world.z;
        return;
    }
    Transform* parent = Parent();
    Vector3 s = parent ? parent->LocalScale() : Vector3{1, 1, 1};
    localPosition.x += s.x != 0 ? delta.x / s.x : 0;
    localPosition.y += s.y != 0 ? delta.y / s.y : 0;
    localPosition.z += s.z != 0 ? delta.z / s.z : 0;
}

Transform::Rect Transform::CanvasRect() const {
    if (isCanvasRoot)
        return {-canvasSize.x / 2, -canvasSize.y / 2, canvasSize.x, canvasSize.y};
    Rect parentRect;
    if (Transform* parent = Parent()) {
        if (parent->IsRect()) {
            parentRect = parent->CanvasRect();
        } else {
            Vector3 p = parent->Position();
            parentRect = {p.x * CanvasUnitsPerWorldUnit, p.y * CanvasUnitsPerWorldUnit, 0, 0};
        }
    }
    if (!isRect) {
        Vector3 p = Position();
        return {p.x * CanvasUnitsPerWorldUnit, p.y * CanvasUnitsPerWorldUnit, 0, 0};
    }
    float minX = parentRect.x + anchorMin.x * parentRect.width;
    float minY = parentRect.y + anchorMin.y * parentRect.height;
    float maxX = parentRect.x + anchorMax.x * parentRect.width;
    float maxY = parentRect.y + anchorMax.y * parentRect.height;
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

}  // namespace Engine
