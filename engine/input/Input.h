#pragma once
#include <cstdint>

namespace Engine {

// The keys the game reacts to; the back end maps its own key codes onto these.
enum class Key : std::uint8_t {
    Escape,
    Space,
    Enter,
    Digit1,
    Digit2,
    Digit4,
    F11,
    Tab,
    Up,
    Down,
    Left,
    Right,
    Count
};

// The keyboard and window focus as the game reads them during a frame. A back end feeds it in
// step 1 of the frame (its input hook); World::Frame forgets the presses at the frame's end, so a
// press is seen by exactly one frame whatever the frame rate.
class Input {
  public:
    // Back end side.
    static void PressKey(Key key);
    static void SetFocus(bool focused);

    // Game side.
    static bool GetKeyDown(Key key);
    static bool HasFocus();
    // The window lost or regained the focus in this frame.
    static bool FocusLost();
    static bool FocusGained();

    // Whether the window should cover the whole screen; the game sets it, the back end applies it.
    static void SetFullscreen(bool on);
    static bool Fullscreen();
    // A back end that checks each change (a window can fail to go fullscreen) says so once, and
    // then settles each request with the state that holds; until then the request is pending.
    // Without such a back end a request holds at once.
    static void SetFullscreenChecked(bool checked);
    static void FullscreenSettled(bool on);
    static bool FullscreenPending();

    static void EndFrame();
    static void Reset();
};

}  // namespace Engine
