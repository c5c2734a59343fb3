#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"
#include "engine/core/Ref.h"

namespace Runtime::GameLogic::Managers {
class SoundManager;
}

namespace Runtime::WindowLogic::HomeWindowPart {

class KeysDialog;
class SoundSlider;

// The settings of the home window: the two volume sliders, the account name, the key guide,
// signing out (which quits) and erasing every stored key (which quits too). It shows itself on
// SettingDialogShow.
class SettingDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "SettingDialog")

    void Clear();
    void Quit();
    // Opens the key guide above the settings, built from its template the first time.
    void ShowKeys();

    SoundSlider* Music() const { return music.Get(); }
    SoundSlider* Sound() const { return sound.Get(); }
    Engine::Text* TxtUserName() const { return txtUserName.Get(); }

  protected:
    void OnCreated() override;

  private:
    void OnSettingDialogShow(const EventDefine::UIEventDefine::SettingDialogShow& message);
    void ShowUserName();

    Engine::Ref<SoundSlider> music, sound;
    Engine::Ref<GameLogic::Managers::SoundManager> soundManager;
    Engine::Ref<Engine::Text> txtUserName;
    Engine::Ref<KeysDialog> keysDialog;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
