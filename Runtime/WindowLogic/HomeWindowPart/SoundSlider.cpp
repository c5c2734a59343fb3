/*
 * Links a slider to an integer volume, a label and a callback. The Attach functions fill Action, V
 * and PreStr, OnStart shows them, and from then on each slider move passes through OnValueChanged,
 * which updates V and the label before calling Action.
 */
#include "Runtime/WindowLogic/HomeWindowPart/SoundSlider.h"

#include <cmath>

#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::SoundSlider)

namespace Runtime::WindowLogic::HomeWindowPart {

// std::round would turn 2.5 into 3, because it moves halves away from zero.
int SoundSlider::RoundVolume(float value) {
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

void SoundSlider::OnCreate() {
    textVolume = Engine::Ref<Engine::Text>(GetSceneObject().GetComponentInChildren<Engine::Text>(true));
    volumeSlider = Engine::Ref<Engine::Slider>(GetSceneObject().GetComponentInChildren<Engine::Slider>(true));
}

// The starting value is set without notification and before the listener is added, so showing it
// does not call Action. The label is written even when there is no slider.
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

// The slider keeps its fractional position while V, the label and Action share the rounded number:
// 2.6 gives 3.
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

// V starts from the manager's current music volume, so the slider opens on the value in force.
SoundSlider* SoundSlider::AttachMusic(Engine::Transform& content) {
    auto* slider = Quenda::Toolkit::Extensions::TransformExtensions::FindAdd<SoundSlider>(content, "Music");
    if (slider) {
        auto& sound = GameLogic::Managers::SoundManager::Instance();
        slider->Action = [](int v) { GameLogic::Managers::SoundManager::Instance().SetBgmVolume(v); };
        slider->V = sound.BGMVolume();
        slider->PreStr = "音乐";
    }
    return slider;
}

// The counterpart for effects: it reads SoundVolume and writes through SetEffectVolume.
SoundSlider* SoundSlider::AttachSound(Engine::Transform& content) {
    auto* slider = Quenda::Toolkit::Extensions::TransformExtensions::FindAdd<SoundSlider>(content, "Sound");
    if (slider) {
        auto& sound = GameLogic::Managers::SoundManager::Instance();
        slider->Action = [](int v) { GameLogic::Managers::SoundManager::Instance().SetEffectVolume(v); };
        slider->PreStr = "音效";
        slider->V = sound.SoundVolume();
    }
    return slider;
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
