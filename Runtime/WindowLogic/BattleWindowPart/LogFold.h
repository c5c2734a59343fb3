#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The button that folds the battle log away and opens it again. It sits in the bottom panel's
// button row ("Background/Btns"); folded, the panel keeps the hero's bar and the buttons and
// gives the rest of its height back to the stage: the stage and its landscape come down, so the
// ground still meets the panel. The log keeps its lines while folded.
class LogFold : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "LogFold")

    static constexpr const char* FoldText = "收起战报";
    static constexpr const char* OpenText = "展开战报";
    // The panel's height with the log folded away.
    static constexpr float FoldedHeight = 250;

    void Toggle();
    bool Folded() const { return folded; }

  protected:
    void OnCreate() override;

  private:
    // The landscape and the battle canvas's points, `to` below where the battle puts them.
    void LowerStage(float to);
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::SceneObject> log;
    Engine::Ref<Engine::Text> label;
    float openHeight = 0;
    float stageLowered = 0;
    bool folded = false;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
