#include "Runtime/WindowLogic/HomeWindowPart/SoundSlider.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::SoundSlider)

namespace Runtime::WindowLogic::HomeWindowPart {

int SoundSlider::RoundVolume(float value) {
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

void SoundSlider::OnCreate() {
    textVolume = Engine::Ref<Engine::Text>(GetSceneObject().GetComponentInChildren<Engine::Text>(true));
    volumeSlider = Engine::Ref<Engine::Slider>(GetSceneObject().GetComponentInChildren<Engine::Slider>(true));
}

void SoundSlider::OnStart() {
    if (volumeSlider)
        volumeSlider->SetValueWithoutNotify(static_cast<float>(V));
    WriteLabel();
    if (!volumeSlider)
        return;
    Engine::Ref<SoundSlider> self(this);
    volumeSlider->OnValueChanged().Add([self](float value) {
        if (self)
            self->OnValueChanged(value);
    });
}

void SoundSlider::OnValueChanged(float value) {
    V = RoundVolume(value);
    WriteLabel();
    if (Action)
        Action(V);
}

void SoundSlider::WriteLabel() {
    if (textVolume)
        textVolume->SetText(PreStr + ":" + std::to_string(V));
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
