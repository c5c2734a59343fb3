#pragma once
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace Runtime::WindowLogic::Base {

// The game's button: its first click listener plays the click sound, so the sound comes before
// the button's own action.
class CButton : public Engine::Button {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.Base", "CButton")
    CButton();
};

}  // namespace Runtime::WindowLogic::Base
