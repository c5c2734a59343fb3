#pragma once
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The banner of the turn count and of the fight's outcome. Its text is drawn from a font as large
// as the turn count's pop and shown at half scale, so the pop only ever shrinks a sharp picture.
// While a panel it must keep clear of is open (the damage statistics), it moves into the room
// beside that panel and pops no wider than that room.
class TurnInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "TurnInfo")

    void OnUpdateTurnAmount(const EventDefine::UIEventDefine::InBattleUI::UpdateTurnAmount& m);
    // Does the whole work of OnUpdateTurnAmount; calling it directly shows the banner without a
    // bus event.
    void AnimationInfo(const EventDefine::UIEventDefine::InBattleUI::UpdateTurnAmount& m);
    void OnHandleMessage(const EventDefine::BattleEvent::BattleTurnEvent& m);
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& m);

    void KeepClearOf(Engine::SceneObject* panel) { avoided = Engine::Ref<Engine::SceneObject>(panel); }

    // The text's scale at rest and at the start of the pop (twice the rest size).
    static constexpr float RestScale = 0.5f, PopScale = 1.0f;
    static constexpr float PopSeconds = 0.5f;

    Engine::Text* TurnAmountTxt() const { return turnAmountTxt.Get(); }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    // Places the banner and scales it for a pop that is `eased` of the way from its start.
    void Apply(float eased);

    Engine::Ref<Engine::Text> turnAmountTxt;
    Engine::Ref<Engine::SceneObject> avoided;
    float popped = 1;  // the eased progress of the last pop
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
