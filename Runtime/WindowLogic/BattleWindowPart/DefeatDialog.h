#pragma once
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Runtime::WindowLogic::BattleWindowPart {

// A plain defeat notice for templates that carry it. Its close button stays without a listener.
class DefeatDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "DefeatDialog")

  protected:
    void OnStart() override;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
