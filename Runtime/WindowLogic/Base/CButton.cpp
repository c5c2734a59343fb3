/*
 * Gives a button its click sound and picks its pressed and disabled sprites by name.
 */
#include "Runtime/WindowLogic/Base/CButton.h"

#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::Base::CButton)

namespace Runtime::WindowLogic::Base {

CButton::CButton() {
    // Added in the constructor, before other code can reach the button, which is what puts the
    // sound first.
    OnClick().Add([] {
        auto& sound = GameLogic::Managers::SoundManager::Instance();
        sound.PlaySound(sound.ClickClip(), 1.0f);
    });
}

void CButton::OnCreate() {
    const auto* image = GetSceneObject().GetComponent<Engine::Image>();
    if (!image || image->SpriteName().empty())
        return;
    auto look = [&](const char* suffix) {
        std::string name = image->SpriteName() + suffix;
        // A name without an indexed picture becomes an empty string, so SetLooks never gets an
        // unknown sprite name.
        return Engine::SpriteLibrary::Indexed(name) ? name : std::string();
    };
    SetLooks(look(PressedSuffix), look(DisabledSuffix));
}

}  // namespace Runtime::WindowLogic::Base
