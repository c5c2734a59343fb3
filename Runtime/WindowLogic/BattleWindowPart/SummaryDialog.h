#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"
#include "Runtime/WindowLogic/Base/CButton.h"

namespace Runtime::WindowLogic::BattleWindowPart {

// The end of a run: its outcome and coin reward, and the way home.
class SummaryDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "SummaryDialog")

    void HandleMessage(const EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow& m);
    void Back();
    void Double();
    // The way home: the summary has no close button.
    Base::CButton* MainButton() const override { return backButton.Get(); }

    int Amount() const { return amout; }
    Engine::Text* TxtAmount() const { return txtAmount.Get(); }
    Base::CButton* BackButton() const { return backButton.Get(); }

  protected:
    void OnCreated() override;

  private:
    void ShowRun(bool defeat);

    int amout = 0;
    Engine::Ref<Engine::Text> txtAmount;
    Engine::Ref<Base::CButton> doubleButton, backButton;
    // The run's seed and, after a defeat, why the run was lost (the recorded run).
    Engine::Ref<Engine::Text> txtSeed, txtWhyLost;
    Engine::Ref<Engine::SceneObject> whyLost;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
