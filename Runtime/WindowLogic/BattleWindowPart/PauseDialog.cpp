/*
 * Shows the pause dialog on a Pause message and resumes the battle when it is closed. Creation
 * wires up the volume sliders, the seed label and the way back home, and subscribes to
 * CommonUiShow; from then on TryShow reveals the visible root. Nothing here stops the battle:
 * showing the dialog only displays it, while closing it calls ResumeGame.
 */
#include "Runtime/WindowLogic/BattleWindowPart/PauseDialog.h"

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/RunRecorder.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/RunRecordText.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/HomeWindowPart/SoundSlider.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::PauseDialog)

namespace Runtime::WindowLogic::BattleWindowPart {

using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using GameLogic::Managers::SoundManager;
using HomeWindowPart::SoundSlider;
using Quenda::Toolkit::Extensions::TransformExtensions;

void PauseDialog::OnCreated() {
    soundManager = Engine::Ref<SoundManager>(&SoundManager::Instance());
    if (Engine::SceneObject* content = Dialog()) {
        auto& t = content->GetTransform();
        music = Engine::Ref<SoundSlider>(SoundSlider::AttachMusic(t));
        sound = Engine::Ref<SoundSlider>(SoundSlider::AttachSound(t));
        txtSeed = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Seed"));
        // The click handler holds a Ref and tests it before use, so a press that outlives the
        // dialog does nothing.
        Engine::Ref<PauseDialog> self(this);
        if (auto* back = TransformExtensions::FindAdd<Base::CButton>(t, "BackMain"))
            back->OnClick().Add([self] {
                if (self)
                    self->TryBackMain();
            });
    }
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &PauseDialog::TryShow);
}

void PauseDialog::OnStarted() {
    if (TitleTxt())
        TitleTxt()->SetText("暂停");
}

void PauseDialog::TryShow(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    if (m.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::Pause || !VisibleRoot())
        return;
    // The seed is filled in at each showing, as the recorder may belong to a different run than
    // before; without a recorder the label keeps its text.
    if (txtSeed)
        if (const auto* recorder = BattleLogic::Managers::RunRecorder::Current())
            txtSeed->SetText(Utils::RunRecordText::Seed(recorder->Seed()));
    VisibleRoot()->SetActive(true);
}

void PauseDialog::CloseDialog() {
    // The base class does the closing first, and only then does the battle run on, so play does
    // not restart under an open dialog.
    BaseDialog::CloseDialog();
    BattleLogic::Managers::BattleManager::Instance().ResumeGame();
    Utils::LogUtil::Log("resume!");
}

void PauseDialog::TryBackMain() {
    Utils::TipProperty tip;
    tip.Title = "确认退出?";
    tip.Info = "是否确认回到主界面?";
    // Leaving waits for the confirmation. The handler captures nothing and only sends BackMain, so
    // it does not depend on this dialog still existing; neither CloseDialog nor ResumeGame is
    // called on this path.
    tip.ConfirmAction = [] {
        BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::BackMain);
    };
    Utils::TipUtil::Tip(tip);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
