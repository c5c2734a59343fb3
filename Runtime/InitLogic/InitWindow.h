#pragma once
#include <string>

#include "Runtime/EventDefine/InitEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace Runtime::WindowLogic::Base {
class CButton;
}

namespace Runtime::InitLogic {

// The loading window: a progress bar with an animated caption; at the last start-up node it goes
// home when an account is signed in, or offers the login button. When start-up fails it shows
// why and stays.
class InitWindow : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.InitLogic", "InitWindow")

    Engine::Routine Animation();
    void OnHandMessage(const EventDefine::InitEventDefine::LoadProgress& progress);
    // Start-up stopped: the caption shows the failure, without the loading dots.
    void OnLoadFailed(const EventDefine::InitEventDefine::LoadFailed& failure);
    void TryLogin();

    const std::string& ProgressInfo() const { return progressInfo; }
    Engine::Slider* ProgressSlider() const { return slider.Get(); }
    Engine::Text* Tips() const { return tips.Get(); }
    WindowLogic::Base::CButton* LoginButton() const { return button.Get(); }

    void Configure(const Engine::TemplateFields& fields) override;

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> tips;
    std::string progressInfo;
    bool failed = false;
    Engine::Ref<WindowLogic::Base::CButton> button;
};

}  // namespace Runtime::InitLogic
