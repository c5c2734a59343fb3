#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/Vector.h"

namespace Engine {

class SceneObject;

// Position, rotation and scale of a scene object, plus the rect fields that objects under a
// canvas use. World space: 1 unit = 100 canvas units; a canvas's own rect is its reference
// resolution centred on the origin.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}

    SceneObject& GetSceneObject() const { return *owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p) { Set(localPosition, p); }
    // Euler angles in degrees; a y rotation of 180 mirrors the drawing.
    Vector3 LocalRotation() const { return localRotation; }
    void SetLocalRotation(Vector3 r) { Set(localRotation, r); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) { Set(localScale, s); }

    // World position: for a rect, the pivot's place in world units.
    Vector3 Position() const;
    void SetPosition(Vector3 world);

    // Rect fields (used when IsRect()).
    bool IsRect() const { return isRect; }
    void SetIsRect(bool rect) { Set(isRect, rect); }
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchors(Vector2 min, Vector2 max) { Set(anchorMin, min), Set(anchorMax, max); }
    void SetPivot(Vector2 p) { Set(pivot, p); }
    void SetSizeDelta(Vector2 s) { Set(sizeDelta, s); }
    // The anchored position is the local position of a rect, in canvas units.
    Vector2 AnchoredPosition() const { return {localPosition.x, localPosition.y}; }
    void SetAnchoredPosition(Vector2 p) { Set(localPosition, {p.x, p.y, localPosition.z}); }

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size, canvas units
    };
    // The rect in canvas space (canvas centre = origin, y up).
    Rect CanvasRect() const;
    // The pivot point in canvas space.
    Vector2 CanvasPivot() const;

    // Where the object is drawn: its rect scaled and turned about its pivot by its own scale and
    // z rotation and then by each ancestor's about theirs. Mirrored by a negative scale or a y
    // rotation of 180 degrees. Layout (CanvasRect) ignores all of this, as anchors do.
    struct Placement {
        Vector2 centre;
        Vector2 size;         // the scaled rect
        Vector2 scale{1, 1};  // the scale factors, for what has no rect (a text's texture)
        float angle = 0;      // degrees, counter-clockwise
        bool flipX = false, flipY = false;
        // Whether a canvas point falls inside the drawn rect.
        bool Contains(Vector2 point) const;
    };
    Placement CanvasPlacement() const;

    // A canvas's own rect is its reference size centred on the origin.
    void SetCanvasRoot(Vector2 referenceSize) {
        isRect = true, isCanvasRoot = true, canvasSize = referenceSize;
        Touch();
    }
    bool IsCanvasRoot() const { return isCanvasRoot; }

    static constexpr float CanvasUnitsPerWorldUnit = 100.0f;

    // A number that grows whenever this transform or one of its ancestors may have moved,
    // turned, scaled, resized or changed parent: what follows a transform keeps the number it
    // last placed itself by and looks again only once it has grown. Setting a value a field
    // already holds changes nothing.
    std::uint64_t PlacementStamp() const;
    // Marks the transform changed; its object calls it when it is given another parent.
    void Touch() { stamp = ++stamps; }

  private:
    // Compared bit for bit: cheaper than float comparison, and a value is the same as itself.
    template <class T>
    void Set(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) {
            field = value;
            Touch();
        }
    }

    static std::uint64_t stamps;  // the scene tree is used from one thread
    SceneObject* owner;
    std::uint64_t stamp = ++stamps;
    Vector3 localPosition{};
    Vector3 localRotation{};
    Vector3 localScale{1, 1, 1};
    bool isRect = false;
    bool isCanvasRoot = false;
    Vector2 canvasSize{};
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta{100, 100};
};

}  // namespace Engine
