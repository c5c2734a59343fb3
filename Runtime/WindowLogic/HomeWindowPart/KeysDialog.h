#pragma once
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Runtime::WindowLogic::HomeWindowPart {

// The key guide: every key the game answers and what it does, a line each, opened from the
// settings.
class KeysDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "KeysDialog")

    static constexpr const char* TemplateName = "KeysDialog";
    static constexpr const char* LineTemplateName = "KeyLine";
    static constexpr float LineTop = 40;  // the first line below the content area's top

  protected:
    void OnCreated() override;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
