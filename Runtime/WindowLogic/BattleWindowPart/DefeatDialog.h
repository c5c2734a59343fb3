#pragma once
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Runtime::WindowLogic::BattleWindowPart {

// A plain defeat notice for templates that carry it; it closes as every dialog does.
class DefeatDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "DefeatDialog")

  protected:
    void OnStarted() override;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
