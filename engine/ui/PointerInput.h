#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/ListenerList.h"

namespace Engine {

class Button;
class ScrollRect;
class SceneObject;
class Slider;
class World;

// The pointer over the UI, in canvas units (origin at the canvas centre, y up). A back end
// forwards its pointer events here; everything else asks it what is under the pointer.
//
// The pointer meets only the top-most raycast target under it (an Image with raycastTarget, a
// Text marked as one, a scroll view's viewport), in draw order and inside the viewports of
// scroll views. What it meets
// is handled by the nearest control above it in the tree: a press on a target without one
// (a dialog's shade) goes nowhere, so nothing beneath it is reached. A button clicks when
// released over itself after a press on itself; a slider follows the pointer while held
// unless it is not interactable; a scroll view drags and wheels.
class PointerInput {
  public:
    explicit PointerInput(World& world) : world(&world) {}

    // The input of the running back end, or none (headless).
    static PointerInput* Current();
    static void SetCurrent(PointerInput* input);

    // The object of the top-most raycast target under a canvas point, or none.
    SceneObject* RaycastAt(Vector2 point) const;

    void Move(Vector2 point);
    void Down(Vector2 point);
    void Up(Vector2 point);
    // Wheel steps: positive rolls away from the user (shows what is further up).
    void Wheel(float steps);
    // The press in progress clicks nothing when released (a long press that showed a tooltip).
    void CancelClick();

    Vector2 Position() const { return position; }
    SceneObject* Hovered() const { return hovered.Get(); }
    // The target the pointer went down on while it is held, else none.
    SceneObject* PressedTarget() const { return pressed.Get(); }

    // Listeners hear the raycast target itself (not the control that handles it).
    ListenerList<SceneObject&>& OnEnter() { return onEnter; }
    ListenerList<SceneObject&>& OnExit() { return onExit; }
    ListenerList<SceneObject&>& OnDown() { return onDown; }
    ListenerList<SceneObject&>& OnUp() { return onUp; }

    // Movement past which a press becomes a drag and no longer clicks.
    static constexpr float DragThreshold = 20;
    static constexpr float WheelStep = 80;

  private:
    void UpdateHover();
    void SlideTo(Slider& slider, float x) const;

    World* world;
    Vector2 position{};
    Ref<SceneObject> hovered;
    Ref<SceneObject> pressed;
    Ref<Button> pressedButton;
    Ref<Slider> heldSlider;
    Ref<ScrollRect> dragged;
    float dragMoved = 0;
    ListenerList<SceneObject&> onEnter, onExit, onDown, onUp;
};

}  // namespace Engine
