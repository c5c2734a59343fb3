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

    int Amount() const { return amout; }
    Engine::Text* TxtAmount() const { return txtAmount.Get(); }
    Base::CButton* BackButton() const { return backButton.Get(); }

  protected:
    void OnCreate() override;

  private:
    int amout = 0;
    Engine::Ref<Engine::Text> txtAmount;
    Engine::Ref<Base::CButton> doubleButton, backButton;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
