#include "Runtime/WindowLogic/BattleWindowPart/SummaryDialog.h"

#include <string>

#include "Runtime/BattleLogic/Managers/RunRecorder.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/RunRecordText.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/core/Application.h"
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
    if (VisibleRoot()) {
        whyLost = Engine::Ref<Engine::SceneObject>(VisibleRoot()->Find("WhyLost"));
        txtWhyLost = Engine::Ref<Engine::Text>(
            TransformExtensions::FindGetInChildren<Engine::Text>(VisibleRoot()->GetTransform(), "WhyLost"));
    }
    if (CloseBtn())
        CloseBtn()->GetSceneObject().SetActive(false);
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<SummaryDialogShow>(
        *this, &SummaryDialog::HandleMessage);
}

void SummaryDialog::HandleMessage(const SummaryDialogShow& m) {
    if (TitleTxt())
        TitleTxt()->SetText(m.SummaryType == SummaryDialogShow::SummaryTypeEnum::Win ? "游戏胜利"
                                                                                     : "游戏失败");
    amout = m.CoinReward;
    if (txtAmount)
        txtAmount->SetText("x" + std::to_string(m.CoinReward));
    // Doubling pays only in development builds; elsewhere the button would do nothing.
    if (doubleButton)
        doubleButton->GetSceneObject().SetActive(Engine::Application::IsEditor());
    ShowRun(m.SummaryType == SummaryDialogShow::SummaryTypeEnum::Defeat);
    if (VisibleRoot())
        VisibleRoot()->SetActive(true);
}

void SummaryDialog::ShowRun(bool defeat) {
    const auto* recorder = BattleLogic::Managers::RunRecorder::Current();
    if (txtSeed)
        txtSeed->SetText(recorder ? Utils::RunRecordText::Seed(recorder->Seed()) : "");
    if (!whyLost || !txtWhyLost)
        return;
    const bool why = defeat && recorder && recorder->Finished();
    whyLost->SetActive(why);
    txtWhyLost->SetText(why ? "为何失败\n" + Utils::RunRecordText::Why(recorder->Record()) : "");
}

void SummaryDialog::Back() {
    BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::BackMain);
}

void SummaryDialog::Double() {
    if (!Engine::Application::IsEditor())
        return;
    GameLogic::Managers::UserManager::Instance().AddCoin(amout);
    BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::BackMain);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
