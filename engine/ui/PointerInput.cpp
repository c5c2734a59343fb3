/*
 * Turns pointer moves, presses, releases and wheel steps into actions on sliders, buttons and
 * scroll views. An event raycasts the scene for a target, then climbs the tree from it to find a
 * control. Down records what the press holds, Move feeds the held slider or the dragged scroll
 * view, and Up runs a last Move before it clicks and lets go. What is held sits in Refs, read
 * again and tested for null at each use.
 */
#include "engine/ui/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

PointerInput* current = nullptr;

bool IsRaycastTarget(const SceneObject& object) {
    for (auto* image : object.GetComponents<Image>())
        if (image->Enabled() && image->RaycastTarget())
            return true;
    for (auto* text : object.GetComponents<Text>())
        if (text->Enabled() && text->RaycastTarget())
            return true;
    return false;
}

// Walks parents before children and lets each later match overwrite `hit`, so the last one visited
// wins. An inactive or destroy-marked object hides its whole subtree.
void Raycast(SceneObject& object, Vector2 point, SceneObject*& hit) {
    if (!object.ActiveSelf() || object.IsDestroyMarked())
        return;
    if (IsRaycastTarget(object) && object.GetTransform().CanvasPlacement().Contains(point))
        hit = &object;
    // A scroll view catches the pointer in its viewport, so a list drags between its items too;
    // what it holds is only there inside the viewport.
    if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
        if (!scroll->Viewport()->GetTransform().CanvasPlacement().Contains(point))
            return;
        hit = &object;
    }
    for (auto& child : object.Children())
        if (DrawOrder::InParentTree(*child))
            Raycast(*child, point, hit);
}

// The nearest active and enabled T on the object or above it.
template <class T>
T* Handler(SceneObject* object) {
    // A disabled control doesn't end the search; the climb goes on to its ancestors.
    for (SceneObject* o = object; o; o = o->Parent())
        if (T* found = o->GetComponent<T>(); found && found->IsActiveAndEnabled())
            return found;
    return nullptr;
}

}  // namespace

PointerInput* PointerInput::Current() {
    return current;
}

void PointerInput::SetCurrent(PointerInput* input) {
    current = input;
}

SceneObject* PointerInput::RaycastAt(Vector2 point) const {
    SceneObject* hit = nullptr;
    for (SceneObject* root : DrawOrder::Roots(*world)) Raycast(*root, point, hit);
    return hit;
}

void PointerInput::UpdateHover() {
    SceneObject* now = RaycastAt(position);
    if (now == hovered.Get())
        return;
    // `hovered` changes between the two calls, so exit listeners still read the old target from
    // Hovered() and enter listeners read the new one.
    if (SceneObject* old = hovered.Get())
        onExit.Invoke("PointerInput", *old);
    hovered = Ref<SceneObject>(now);
    if (now)
        onEnter.Invoke("PointerInput", *now);
}

void PointerInput::SlideTo(Slider& slider, float x) const {
    auto r = slider.GetTransform().CanvasRect();
    if (r.width <= 0)
        return;
    // With the rect starting at -100 and 200 wide, x = 50 gives t = 0.75, which is 7.5 on a range
    // of 0 to 10.
    float t = std::clamp((x - r.x) / r.width, 0.0f, 1.0f);
    slider.SetValue(slider.MinValue() + t * (slider.MaxValue() - slider.MinValue()));
}

void PointerInput::Move(Vector2 point) {
    // The step has to be taken before `position` is overwritten.
    float dy = point.y - position.y;
    position = point;
    if (Slider* slider = heldSlider.Get()) {
        SlideTo(*slider, point.x);
    } else if (ScrollRect* scroll = dragged.Get()) {
        // Dragging up shows what is further down.
        scroll->ScrollBy(dy);
        // Adds up the path, not the net distance: 12 up and 12 back down make 24, which passes the
        // threshold of 20.
        dragMoved += std::abs(dy);
        if (dragMoved >= DragThreshold)
            if (Button* button = pressedButton.Get()) {
                button->SetPressed(false);
                pressedButton.Reset();
            }
    }
    UpdateHover();
}

void PointerInput::Down(Vector2 point) {
    position = point;
    UpdateHover();
    SceneObject* target = RaycastAt(point);
    pressed = Ref<SceneObject>(target);
    dragMoved = 0;
    if (!target)
        return;
    onDown.Invoke("PointerInput", *target);
    if (Slider* slider = Handler<Slider>(target)) {
        // A bar that only shows a value takes the press and does nothing with it.
        if (slider->Interactable()) {
            heldSlider = Ref<Slider>(slider);
            SlideTo(*slider, point.x);
        }
        // Returning here keeps the press from also reaching a button or scroll view above the
        // slider.
        return;
    }
    if (Button* button = Handler<Button>(target); button && button->Interactable()) {
        pressedButton = Ref<Button>(button);
        button->SetPressed(true);
    }
    // Recorded even when a button is pressed, so a drag that starts on a button can still scroll.
    dragged = Ref<ScrollRect>(Handler<ScrollRect>(target));
}

void PointerInput::Up(Vector2 point) {
    // The last stretch must count first: it may move the slider, or pass the drag threshold and
    // drop the click.
    Move(point);
    SceneObject* target = RaycastAt(point);
    Button* button = pressedButton.Get();
    if (button) {
        button->SetPressed(false);
        if (Handler<Button>(target) == button)
            button->Click();
    }
    pressedButton.Reset();
    heldSlider.Reset();
    dragged.Reset();
    // `pressed` is cleared after this, so PressedTarget() still answers while the listeners run.
    if (target)
        onUp.Invoke("PointerInput", *target);
    pressed.Reset();
}

// Leaves the slider and the scroll view held, so dragging goes on.
void PointerInput::CancelClick() {
    if (Button* button = pressedButton.Get())
        button->SetPressed(false);
    pressedButton.Reset();
}

void PointerInput::Wheel(float steps) {
    if (ScrollRect* scroll = Handler<ScrollRect>(RaycastAt(position)))
        scroll->ScrollBy(-steps * WheelStep);
}

}  // namespace Engine
