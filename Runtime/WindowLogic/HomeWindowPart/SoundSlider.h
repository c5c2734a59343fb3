#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Runtime::WindowLogic::HomeWindowPart {

// A volume slider with its "name:value" label. The owner sets Action, V and PreStr right after
// attaching it, before its start step shows them.
class SoundSlider : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "SoundSlider")

    std::function<void(int)> Action;
    std::string PreStr;
    int V = 0;

    Engine::Slider* VolumeSlider() const { return volumeSlider.Get(); }
    Engine::Text* TextVolume() const { return textVolume.Get(); }

    // Halves go to the even neighbour, so 2.5 stores 2 and 3.5 stores 4.
    static int RoundVolume(float value);

    // The two volume sliders the settings and pause dialogs share: "Music" and "Sound" below a
    // dialog's content, wired to the sound manager. nullptr when the child is missing.
    static SoundSlider* AttachMusic(Engine::Transform& content);
    static SoundSlider* AttachSound(Engine::Transform& content);

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void OnValueChanged(float value);
    void WriteLabel();

    Engine::Ref<Engine::Text> textVolume;
    Engine::Ref<Engine::Slider> volumeSlider;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
