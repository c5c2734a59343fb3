#include "Runtime/WindowLogic/Base/CButton.h"

#include "Runtime/GameLogic/Managers/SoundManager.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::Base::CButton)

namespace Runtime::WindowLogic::Base {

CButton::CButton() {
    OnClick().Add([] {
        auto& sound = GameLogic::Managers::SoundManager::Instance();
        sound.PlaySound(sound.ClickClip(), 1.0f);
    });
}

}  // namespace Runtime::WindowLogic::Base
