#include "Runtime/WindowLogic/BattleWindowPart/HpBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::HpBar)

namespace Runtime::WindowLogic::BattleWindowPart {

void HpBar::OnCreate() {
    slider = GetSceneObject().GetComponent<Engine::Slider>();
    trailObject = GetSceneObject().Find("Trail");
}

bool HpBar::Settled() const {
    return !slider || trail <= slider->NormalizedValue() + 1e-4f;
}

void HpBar::OnUpdate() {
    if (!slider)
        return;
    const float value = std::clamp(slider->NormalizedValue(), 0.0f, 1.0f);
    if (!started || value >= trail) {
        // A bar that first shows, or a heal, has nothing to trail.
        started = true;
        trail = value, wait = 0;
    } else if (value < shown) {
        wait = DrainDelay;  // a new blow holds the trail where it is for a moment again
    } else if (wait > 0) {
        wait -= Engine::Time::DeltaTime();
    } else {
        trail = std::max(value, trail - DrainSpeed * Engine::Time::DeltaTime());
    }
    Show(value);
}

void HpBar::Show(float value) {
    // Laid out again only when the value or the trail moved: most frames neither does.
    if (laidOut && value == shown && trail == laidTrail)
        return;
    shown = value;
    Engine::SceneObject* object = trailObject.Get();
    if (!object)
        return;
    Engine::Transform& t = object->GetTransform();
    t.SetAnchors({value, 0}, {std::max(value, trail), 1});
    t.SetSizeDelta({0, 0});
    t.SetAnchoredPosition({0, 0});
    object->SetActive(trail > value);
    laidOut = true, laidTrail = trail;
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
