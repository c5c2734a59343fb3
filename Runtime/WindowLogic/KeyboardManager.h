#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Engine {
class Button;
}

namespace Runtime::WindowLogic {

// The keys and the window: Esc opens the pause dialog in a fight and otherwise closes the top
// dialog (or answers a tip with its back button); Tab and the arrow keys move a highlight over
// the labelled buttons of the top layer (the top tip, else the top dialog, else the windows) and
// show the highlighted control's tooltip (a highlight a tip or dialog covers comes back when it
// closes); Space or Enter presses the highlighted button, else
// the top dialog's main button; 1, 2 and 4 set the battle's speed; F11 toggles fullscreen, kept
// under "Fullscreen" once the window has taken it (a fullscreen that fails is told and not kept).
// Losing the window's focus pauses a running fight and mutes the music; when the focus is back
// the music plays again and the pause dialog stays open until the player closes it.
class KeyboardManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<KeyboardManager>,
                        public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic", "KeyboardManager")
    // Keyed by the name it had among the game-logic managers, so a stored fullscreen choice stays.
    std::string_view StorageTypeName() const override { return "Runtime.GameLogic.Managers.KeyboardManager"; }

    bool IsDestroyOnLoad() const override { return false; }

    // What the keys below do, in the player's words, for the key guide.
    struct Binding {
        std::string_view Keys;
        std::string_view Action;
    };
    static std::span<const Binding> Bindings();

    void Escape();
    void Confirm();
    void SetFullscreen(bool on);
    void OnFocusLost();
    void OnFocusGained();
    // Moves the highlight by `step` buttons of the top layer, wrapping; the first press of a
    // layer starts at its first button (or its last, going back).
    void MoveFocus(int step);
    Engine::Button* Focused() const { return focused.Get(); }

  protected:
    void OnCreated() override;
    void OnUpdate() override;

  private:
    // The top layer's buttons in tree order; the keys reach the labelled ones that can be pressed.
    std::vector<Engine::Button*> LayerButtons() const;
    static bool Reachable(const Engine::Button& button);
    // Keeps the fullscreen state that holds once the window has settled a request.
    void KeepSettledFullscreen();
    void SetFocused(Engine::Button* button);

    bool musicMuted = false;
    bool fullscreenWanted = false, fullscreenUnkept = false;
    Engine::Ref<Engine::Button> focused;
    Engine::Ref<Engine::Button> covered;  // the highlight a tip or dialog took, given back after it
    Engine::Color focusedColor;  // the highlighted button's own tint, given back when it leaves
};

}  // namespace Runtime::WindowLogic
