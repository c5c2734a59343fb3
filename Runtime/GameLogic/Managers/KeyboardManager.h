#pragma once
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::GameLogic::Managers {

// The keys and the window: Esc opens the pause dialog in a fight and otherwise closes the top
// dialog (or answers a tip with its back button); Space or Enter presses the top dialog's main
// button; 1, 2 and 4 set the battle's speed; F11 toggles fullscreen, kept under "Fullscreen".
// Losing the window's focus pauses a running fight and mutes the music; when the focus is back
// the music plays again and the pause dialog stays open until the player closes it.
class KeyboardManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<KeyboardManager>,
                        public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.GameLogic.Managers", "KeyboardManager")
    QUENDA_STORAGE_USER_NAME()

    bool IsDestroyOnLoad() const override { return false; }

    void Escape();
    void Confirm();
    void SetFullscreen(bool on);
    void OnFocusLost();
    void OnFocusGained();

  protected:
    void OnCreated() override;
    void OnUpdate() override;

  private:
    bool musicMuted = false;
};

}  // namespace Runtime::GameLogic::Managers
