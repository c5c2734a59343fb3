#pragma once
#include <SDL.h>

namespace Engine {

// Puts the window on the whole display and back, and checks that it took. A display without a
// window manager grants the request only on paper: SDL then reports the display's size while the
// window server keeps the window as it was, and the picture shows as a slice of itself. So the
// size the window server really gives the window is compared with the display's; a change that
// has not taken within a moment is undone, the window gets its own size and place back, and the
// game hears the state that holds (Input::FullscreenSettled).
class SdlFullscreen {
  public:
    explicit SdlFullscreen(SDL_Window* window);

    // Follows the game's request (Input::Fullscreen), once a frame before the events are read.
    void Update();

    // Frames a change may take to show before it is undone.
    static constexpr int CheckFrames = 45;

  private:
    bool CoversDisplay() const;
    void BackToWindow();

    SDL_Window* window;
    bool on = false;
    int checking = 0;  // frames left to see a change take
    SDL_Rect windowed{};
};

}  // namespace Engine
