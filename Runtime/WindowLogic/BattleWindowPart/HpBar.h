#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Slider;
class Transform;
}  // namespace Engine

namespace Runtime::WindowLogic::BattleWindowPart {

// The "damage taken" trail of a hit-point bar: beside the slider on the same object, it keeps
// the part of the bar a blow took (its child "Trail") for a moment, then drains it down to the
// hit points left. A heal moves it up at once. Scaled time: it waits through a pause.
class HpBar : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "HpBar")

    static constexpr float DrainDelay = 0.35f;
    // Of the whole bar, per second.
    static constexpr float DrainSpeed = 0.8f;

    // Where the trail ends, 0 to 1 of the bar.
    float Trail() const { return trail; }
    // Whether the trail has caught up with the value.
    bool Settled() const;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Show(float value);

    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::SceneObject> trailObject;
    float trail = 1;
    float shown = 1;
    float wait = 0;
    bool started = false;
    bool laidOut = false;  // the trail was laid out for `shown` and `laidTrail`
    float laidTrail = 0;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
