/*
 * Shows the turn count, the meeting with an enemy and the outcome of a fight as one banner text,
 * driven by three event types. A new turn sets the text and starts a tween that shrinks it from
 * pop size to rest size. Tween steps and frame updates both go through Apply, which centres the
 * banner in the free room and limits its scale to fit. The field popped carries the last progress
 * from one call to the next, so a frame update can refit the banner without disturbing the pop.
 */
#include "Runtime/WindowLogic/BattleWindowPart/TurnInfo.h"

#include <algorithm>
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

namespace {
// Canvas x runs from -540 to 540 here, so with no panel open the banner has 1040 units between the
// margins.
constexpr float HalfCanvas = 540, Margin = 20;

// About how wide a line is in ems: a wide (CJK) glyph is one, the rest about half of one.
float Ems(const std::string& text) {
    float ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Made unsigned because a plain char may be signed, and bytes from 0x80 up would then pass
        // as ASCII.
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character gives its length. A turn text with three CJK glyphs
        // and two digits comes to 3 + 2 * 0.6 = 4.2 ems.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0f : 0.6f;
        i += length;
    }
    return ems;
}
}  // namespace

void TurnInfo::AnimationInfo(const UIEventDefine::InBattleUI::UpdateTurnAmount& m) {
    if (!turnAmountTxt)
        return;
    turnAmountTxt->SetText("第" + std::to_string(m.Amount) + "回合");
    Engine::SceneObject& banner = turnAmountTxt->GetSceneObject();
    banner.SetActive(true);
    // Sets the pop size at once, so the banner does not appear at its old scale before the tween's
    // first step.
    Apply(0);
    // Linear progress mapped through a sine ease-out: from double size down to normal size.
    Engine::Ref<TurnInfo> self(this);
    // Shared by the tween's getter and setter, which are called after this method has returned.
    auto progress = std::make_shared<float>(0.0f);
    Engine::TweenSystem::Instance()
        .Add(std::make_unique<Engine::Tween>([progress] { return *progress; },
                                             [progress, self](float p) {
                                                 *progress = p;
                                                 if (self)
                                                     self->Apply(std::sin(p * std::numbers::pi_v<float> / 2));
                                             },
                                             1.0f, PopSeconds, banner.GetLifetime().Observe()))
        .SetEase(Engine::Ease::Linear);
}

// Refits on each frame while the banner is active, since the panel may open or close and the
// outcome texts are set without a call to Apply.
void TurnInfo::OnUpdate() {
    if (turnAmountTxt && turnAmountTxt->GetSceneObject().ActiveSelf())
        Apply(popped);
}

void TurnInfo::Apply(float eased) {
    popped = eased;
    if (!turnAmountTxt)
        return;
    // The room the banner may take: the canvas's width, or what is right of the open panel.
    float left = -HalfCanvas + Margin, right = HalfCanvas - Margin;
    if (Engine::SceneObject* panel = avoided.Get(); panel && panel->ActiveInHierarchy()) {
        const auto r = panel->GetTransform().CanvasRect();
        // A panel from -540 to -140 moves left to -120, which leaves 640 units centred on x = 200.
        left = std::max(left, r.x + r.width + Margin);
    }
    auto& own = GetTransform();
    // Shifts the anchored position by the distance from the current pivot to the wanted centre.
    // Once the banner is there the shift is 0, so repeated calls do not drift.
    const float x = (left + right) / 2 - own.CanvasPivot().x + own.AnchoredPosition().x;
    own.SetAnchoredPosition({x, own.AnchoredPosition().y});
    const float width = Ems(turnAmountTxt->GetText()) * static_cast<float>(turnAmountTxt->FontSize());
    const float fits = width > 0 ? (right - left) / width : PopScale;
    // For 840 units of text in a room of 640, fits is about 0.76: the pop starts there instead of
    // at 1, and the rest scale stays 0.5. The pop is never smaller than the rest scale.
    const float rest = std::min(RestScale, fits), pop = std::min(PopScale, std::max(rest, fits));
    const float s = pop + (rest - pop) * eased;
    turnAmountTxt->GetTransform().SetLocalScale({s, s, s});
}

void TurnInfo::OnHandleMessage(const BattleEvent::BattleTurnEvent& m) {
    if (!turnAmountTxt)
        return;
    switch (m.TurnType) {
        case TurnTypeEnum::EnterRequest:
            turnAmountTxt->SetText("发现敌人!");
            turnAmountTxt->GetSceneObject().SetActive(true);
            Apply(1);
            break;
        // The outcomes replace only the text. They neither activate the banner nor start a pop.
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
