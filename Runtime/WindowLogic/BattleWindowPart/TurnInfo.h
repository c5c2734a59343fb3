/*
 * Declares a component whose public handlers all act on a single text. The subscriptions are made
 * in OnCreate, so no event reaches it before then.
 */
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

// The banner of the turn count and of the fight's outcome.
class TurnInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "TurnInfo")

    void OnUpdateTurnAmount(const EventDefine::UIEventDefine::InBattleUI::UpdateTurnAmount& m);
    // Does the whole work of OnUpdateTurnAmount; calling it directly shows the banner without a
    // bus event.
    void AnimationInfo(const EventDefine::UIEventDefine::InBattleUI::UpdateTurnAmount& m);
    void OnHandleMessage(const EventDefine::BattleEvent::BattleTurnEvent& m);
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& m);

    Engine::Text* TurnAmountTxt() const { return turnAmountTxt.Get(); }

  protected:
    void OnCreate() override;

  private:
    // Stays empty when no "TurnAmount" child with a Text exists.
    Engine::Ref<Engine::Text> turnAmountTxt;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
