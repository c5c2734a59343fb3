#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The battle's speed on the HUD: pressing it cycles 1x, 2x, 4x; its label follows the battle
// manager's pace however it was changed (button or keys).
class SpeedButton : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "SpeedButton")

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    Engine::Ref<Engine::Text> label;
    float shown = -1;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
