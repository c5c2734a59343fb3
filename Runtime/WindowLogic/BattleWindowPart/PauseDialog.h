#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Runtime::GameLogic::Managers {
class SoundManager;
}
namespace Runtime::WindowLogic::HomeWindowPart {
class SoundSlider;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The pause of a battle: the volume sliders and the way back home. Closing it resumes time.
class PauseDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "PauseDialog")

    void TryShow(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
    void CloseDialog() override;
    void TryBackMain();

    HomeWindowPart::SoundSlider* Music() const { return music.Get(); }
    HomeWindowPart::SoundSlider* Sound() const { return sound.Get(); }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    Engine::Ref<HomeWindowPart::SoundSlider> music, sound;
    Engine::Ref<GameLogic::Managers::SoundManager> soundManager;
    Engine::Ref<Engine::Text> txtSeed;  // the run's seed, to play it again
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
