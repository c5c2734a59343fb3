/*
 * Drives one banner text from three bus events. A turn update writes the turn number and plays a
 * shrinking animation, a turn event writes the start or outcome of a fight, and LayerAdd hides the
 * banner again. The text found in OnCreate is shared by all handlers, each of which does nothing
 * when it is missing.
 */
#include "Runtime/WindowLogic/BattleWindowPart/TurnInfo.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::TurnInfo)

namespace Runtime::WindowLogic::BattleWindowPart {

using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;

void TurnInfo::OnCreate() {
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<UIEventDefine::InBattleUI::UpdateTurnAmount>(*this, &TurnInfo::OnUpdateTurnAmount);
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &TurnInfo::OnBattleOut);
    bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &TurnInfo::OnHandleMessage);
    turnAmountTxt =
        Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(GetTransform(), "TurnAmount"));
}

void TurnInfo::OnUpdateTurnAmount(const UIEventDefine::InBattleUI::UpdateTurnAmount& m) {
    AnimationInfo(m);
}

void TurnInfo::AnimationInfo(const UIEventDefine::InBattleUI::UpdateTurnAmount& m) {
    if (!turnAmountTxt)
        return;
    turnAmountTxt->SetText("第" + std::to_string(m.Amount) + "回合");
    Engine::SceneObject& banner = turnAmountTxt->GetSceneObject();
    // The banner may have been hidden by OnBattleOut, so it is switched on before the animation
    // starts.
    banner.SetActive(true);
    Engine::Transform* t = &banner.GetTransform();
    t->SetLocalScale({2, 2, 2});
    // Linear progress mapped through a sine ease-out: from double size down to normal size.
    auto progress = std::make_shared<float>(0.0f);
    // The getter and setter outlive this call, so they share the progress through a shared_ptr.
    // The setter also keeps a raw Transform pointer, which is why the banner's lifetime is handed
    // to the tween. The tween's own ease stays linear so that the sine curve is not eased a second
    // time.
    Engine::TweenSystem::Instance()
        .Add(std::make_unique<Engine::Tween>([progress] { return *progress; },
                                             [progress, t](float p) {
                                                 *progress = p;
                                                 // At p = 0 the scale is 2; at p = 0.5 the sine is
                                                 // about 0.707 and the scale 1.293; at p = 1 it is 1.
                                                 // Most of the shrinking thus falls in the first
                                                 // half.
                                                 const float eased =
                                                     std::sin(p * std::numbers::pi_v<float> / 2);
                                                 const float s = 2.0f - eased;
                                                 t->SetLocalScale({s, s, s});
                                             },
                                             1.0f, 0.5f, banner.GetLifetime().Observe()))
        .SetEase(Engine::Ease::Linear);
}

void TurnInfo::OnHandleMessage(const BattleEvent::BattleTurnEvent& m) {
    if (!turnAmountTxt)
        return;
    // Only EnterRequest activates the banner. Win and Defeat just replace the text, so they show
    // only if the banner is already on.
    switch (m.TurnType) {
        case TurnTypeEnum::EnterRequest:
            turnAmountTxt->SetText("发现敌人!");
            turnAmountTxt->GetSceneObject().SetActive(true);
            break;
        case TurnTypeEnum::Win:
            turnAmountTxt->SetText("胜利!");
            break;
        case TurnTypeEnum::Defeat:
            turnAmountTxt->SetText("失败!");
            break;
        default:
            break;
    }
}

void TurnInfo::OnBattleOut(const BattleEvent::BattleOutEvent& m) {
    if (m.BattleOutType == BattleEvent::BattleOutEvent::BattleOutEnum::LayerAdd && turnAmountTxt)
        turnAmountTxt->GetSceneObject().SetActive(false);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
