/*
 * Fills and shows the panel that ends a run when a SummaryDialogShow message arrives.
 * HandleMessage sets the outcome, reward, seed, unlock line and cause of defeat, then stacks the
 * lines that apply, sizes the panel and makes it visible. A win then puts the reward back to 0 and
 * lets OnUpdate count it up; the shared field counted tells whether that count runs. OnCreated has
 * to come first, as it finds the widgets, notes the highest open level and subscribes to the
 * message. Both buttons leave the battle by sending a BackMain event.
 */
#include "Runtime/WindowLogic/BattleWindowPart/SummaryDialog.h"

#include <string>

#include <algorithm>
#include <cmath>
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/RunRecorder.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/RunRecordText.h"
#include "Runtime/WindowLogic/Base/CButton.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::SummaryDialog)

namespace Runtime::WindowLogic::BattleWindowPart {

using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;
using SummaryDialogShow = UIEventDefine::InBattleUI::SummaryDialogShow;

void SummaryDialog::OnCreated() {
    if (Engine::SceneObject* content = Dialog()) {
        auto& t = content->GetTransform();
        txtAmount = Engine::Ref<Engine::Text>(
            TransformExtensions::FindGetInChildren<Engine::Text>(t, "Earnings/ItemBg"));
        txtSeed = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Seed"));
        txtUnlock = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Unlock"));
        whyLost = Engine::Ref<Engine::SceneObject>(content->Find("WhyLost"));
        txtWhyLost =
            Engine::Ref<Engine::Text>(TransformExtensions::FindGetInChildren<Engine::Text>(t, "WhyLost"));
        // The click handlers hold this Ref and test it before the call, so a click with an empty
        // Ref does nothing.
        Engine::Ref<SummaryDialog> self(this);
        doubleButton = Engine::Ref<Base::CButton>(TransformExtensions::FindAdd<Base::CButton>(t, "Double"));
        if (doubleButton)
            doubleButton->OnClick().Add([self] {
                if (self)
                    self->Double();
            });
        backButton = Engine::Ref<Base::CButton>(TransformExtensions::FindAdd<Base::CButton>(t, "Back"));
        if (backButton)
            backButton->OnClick().Add([self] {
                if (self)
                    self->Back();
            });
    }
    // Read once at creation, so that HandleMessage can compare it with the value at the end of the
    // run. Read only on the win, both sides would be equal and no unlock would show.
    maxLevelAtStart = GameLogic::Managers::LevelManager::Instance().UserMaxLevelId();
    if (CloseBtn())
        CloseBtn()->GetSceneObject().SetActive(false);
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<SummaryDialogShow>(
        *this, &SummaryDialog::HandleMessage);
}

void SummaryDialog::HandleMessage(const SummaryDialogShow& m) {
    const bool win = m.SummaryType == SummaryDialogShow::SummaryTypeEnum::Win;
    if (TitleTxt())
        TitleTxt()->SetText(win ? "游戏胜利" : "游戏失败");
    amout = m.CoinReward;
    // Stops a count still running from an earlier message, so the full reward stands at once. A
    // win starts a new count in Celebrate below.
    counted = -1;
    ShowAmount(amout);
    // Doubling pays only in development builds; elsewhere the button would do nothing, and the
    // way home stands alone in the middle.
    const bool doubling = Engine::Application::IsEditor();
    if (doubleButton)
        doubleButton->GetSceneObject().SetActive(doubling);
    if (backButton) {
        auto& t = backButton->GetTransform();
        t.SetAnchoredPosition({doubling ? 190.0f : 0.0f, t.AnchoredPosition().y});
    }
    ShowRun(!win);
    if (txtUnlock) {
        const int unlocked = GameLogic::Managers::LevelManager::Instance().UserMaxLevelId();
        // With 2 at creation and 3 now, a win shows the line for level 4, since the number shown
        // is one above the id.
        const bool opened = win && unlocked > maxLevelAtStart;
        txtUnlock->GetSceneObject().SetActive(opened);
        txtUnlock->SetText(opened ? "关卡" + std::to_string(unlocked + 1) + "已解锁" : "");
    }
    // Has to follow ShowRun and the unlock line, because it stacks by which lines are active and
    // by the height ShowRun gave the why-lost box.
    LayOut();
    if (VisibleRoot())
        VisibleRoot()->SetActive(true);
    if (win)
        Celebrate();
}

// Starts the count by setting counted to 0, which OnUpdate then advances. Without a role manager,
// hero or animation control only the cheer is left out.
void SummaryDialog::Celebrate() {
    counted = 0;
    ShowAmount(0);
    if (auto* roles = BattleLogic::Managers::RoleManager::Current())
        if (auto hero = roles->PlayerRole(); hero && hero->AnimationControl)
            hero->AnimationControl->PlayAnimation(BattleLogic::Roles::AnimationState::Victory);
}

void SummaryDialog::OnUpdate() {
    if (counted < 0)
        return;
    // On real time: the count runs whatever the battle's speed or pause.
    counted += Engine::Time::UnscaledDeltaTime();
    if (counted < CountSeconds) {
        // A quadratic ease-out, fast at first and slowing towards the end. Half way through, 1 -
        // 0.5 * 0.5 = 0.75, so a reward of 200 shows 150.
        const float eased = 1 - std::pow(1 - counted / CountSeconds, 2.0f);
        ShowAmount(static_cast<int>(static_cast<float>(amout) * eased));
        return;
    }
    // Going below 0 ends the count, so the win sound plays once per count. The exact reward is
    // then written, as the eased steps are cut down to whole coins.
    counted = -1;
    ShowAmount(amout);
    auto& sound = GameLogic::Managers::SoundManager::Instance();
    sound.PlaySound(sound.WinClip(), 1.0f);
}

void SummaryDialog::ShowAmount(int shown) {
    if (txtAmount)
        txtAmount->SetText("x" + std::to_string(shown));
}

void SummaryDialog::ShowRun(bool defeat) {
    const auto* recorder = BattleLogic::Managers::RunRecorder::Current();
    if (txtSeed) {
        // A run beyond the last level says its tier beside its seed.
        const auto* battle = BattleLogic::Managers::BattleManager::Current();
        const std::string tier =
            battle && battle->Tier() > 0 ? Utils::RunRecordText::Tier(battle->Tier()) + "  " : "";
        txtSeed->SetText(recorder ? tier + Utils::RunRecordText::Seed(recorder->Seed()) : "");
    }
    // When this is true the recorder is not null, which the read of its record below relies on.
    const bool why = defeat && recorder && recorder->Finished();
    if (!whyLost || !txtWhyLost)
        return;
    whyLost->SetActive(why);
    const std::string text = why ? "为何失败\n" + Utils::RunRecordText::Why(recorder->Record()) : "";
    txtWhyLost->SetText(text);
    // The box holds its lines (each short: a blow or a source with its figure) and no more.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    auto& box = whyLost->GetTransform();
    // Only the height changes. Two lines at font size 30 give 2 * 30 * 1.3 + 50 = 128. An empty
    // text still counts as one line, but the box is then inactive and LayOut passes over it.
    box.SetSizeDelta({box.SizeDelta().x,
                      lines * static_cast<float>(txtWhyLost->FontSize()) * WhyLineHeight + WhyPadding});
}

void SummaryDialog::LayOut() {
    // The lines shown stack under the reward with no gap for a hidden one.
    float y = FirstLineTop;
    // The order here is the order on the panel from top to bottom. A widget that was not found
    // enters as null and is skipped.
    for (Engine::SceneObject* line : {txtUnlock ? &txtUnlock->GetSceneObject() : nullptr,
                                      txtSeed ? &txtSeed->GetSceneObject() : nullptr, whyLost.Get()}) {
        // Tests the line's own flag, since HandleMessage calls this before it activates the root.
        if (!line || !line->ActiveSelf())
            continue;
        auto& t = line->GetTransform();
        t.SetAnchoredPosition({t.AnchoredPosition().x, -y});
        y += t.SizeDelta().y + LineGap;
    }
    // The panel stands on a fixed foot, clear of the HUD's bottom button, and grows upwards: a
    // won run's hero cheers above it, a lost run's banner stays clear of why it was lost.
    if (BasePlate()) {
        auto& plate = BasePlate()->GetTransform();
        plate.SetSizeDelta({plate.SizeDelta().x, y + BelowLines});
    }
}

void SummaryDialog::Back() {
    BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::BackMain);
}

void SummaryDialog::Double() {
    // Checked here as well as when the button is shown, because the method is public and can be
    // called without the button.
    if (!Engine::Application::IsEditor())
        return;
    // Adds the full reward even if the count on screen has not reached it, and does so before the
    // event that leaves the battle.
    GameLogic::Managers::UserManager::Instance().AddCoin(amout);
    BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::BackMain);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
