#pragma once
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace Runtime::WindowLogic::Base {

// The game's button: its first click listener plays the click sound, so the sound comes before
// the button's own action. Code attaches it to a template's object; its pressed and disabled
// looks are the sprites named like its image's sprite with "Pressed" and "Disabled" after it
// (ButtonGold, ButtonGoldPressed, ButtonGoldDisabled), where the pictures have them.
class CButton : public Engine::Button {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.Base", "CButton")
    CButton();

    static constexpr const char* PressedSuffix = "Pressed";
    static constexpr const char* DisabledSuffix = "Disabled";

  protected:
    void OnCreate() override;
};

}  // namespace Runtime::WindowLogic::Base
