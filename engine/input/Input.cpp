/*
 * Holds the input state in one file-wide struct that the back end writes and the game reads. Key
 * presses and focus changes last until EndFrame clears them, while the focus itself and the
 * fullscreen fields persist across frames.
 */
#include "engine/input/Input.h"

#include <array>

namespace Engine {
namespace {
struct InputState {
    std::array<bool, static_cast<std::size_t>(Key::Count)> down{};
    // Starts focused, so a first SetFocus(true) counts as no change and raises no gained flag.
    bool focused = true;
    bool lost = false, gained = false;
    bool fullscreen = false;
    bool fullscreenChecked = false, fullscreenPending = false;
};
InputState state;
}  // namespace

void Input::PressKey(Key key) {
    if (key < Key::Count)
        state.down[static_cast<std::size_t>(key)] = true;
}

void Input::SetFocus(bool focused) {
    if (focused == state.focused)
        return;
    state.focused = focused;
    // Lost and regained within one frame leaves both seen, in that order of handling.
    (focused ? state.gained : state.lost) = true;
}

bool Input::GetKeyDown(Key key) {
    return key < Key::Count && state.down[static_cast<std::size_t>(key)];
}

bool Input::HasFocus() {
    return state.focused;
}

bool Input::FocusLost() {
    return state.lost;
}

bool Input::FocusGained() {
    return state.gained;
}

void Input::SetFullscreen(bool on) {
    state.fullscreen = on;
    // Pending only when a back end has said it checks changes; FullscreenSettled then clears it
    // and may overwrite the requested value with the real one.
    state.fullscreenPending = state.fullscreenChecked;
}

void Input::SetFullscreenChecked(bool checked) {
    state.fullscreenChecked = checked;
}

void Input::FullscreenSettled(bool on) {
    state.fullscreen = on;
    state.fullscreenPending = false;
}

bool Input::FullscreenPending() {
    return state.fullscreenPending;
}

bool Input::Fullscreen() {
    return state.fullscreen;
}

void Input::EndFrame() {
    state.down.fill(false);
    state.lost = state.gained = false;
}

void Input::Reset() {
    // Also forgets that the back end checks fullscreen changes, so it has to say so again.
    state = InputState{};
}

}  // namespace Engine
