/*
 * Carries the game's fullscreen request to the SDL window and watches for some frames whether the
 * window really grew to the display. Update either starts a change or, while `checking` is above
 * 0, looks at the outcome of the last one; a new request waits until that is settled. Success,
 * refusal and timeout all go back through Input::FullscreenSettled.
 */
#include "engine/backend/sdl/SdlFullscreen.h"

#include <SDL_syswm.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"

namespace Engine {

SdlFullscreen::SdlFullscreen(SDL_Window* window) : window(window) {
    Input::SetFullscreenChecked(true);
}

void SdlFullscreen::Update() {
    if (checking > 0) {
        if (CoversDisplay()) {
            checking = 0;
            // With CheckFrames at 45, the 45th look in a row that fails brings the counter to 0
            // and undoes the change.
            Input::FullscreenSettled(true);
        } else if (--checking == 0) {
            Debug::LogWarning("Fullscreen did not take here (no window manager?): back to the window");
            BackToWindow();
        }
        return;
    }
    if (Input::Fullscreen() == on)
        return;
    on = Input::Fullscreen();
    if (on) {
        // Saved before the switch, while the window still has its own place and size; BackToWindow
        // restores them.
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Debug::LogWarning(std::string("Fullscreen is refused: ") + SDL_GetError());
            BackToWindow();
            return;
        }
        checking = CheckFrames;
        return;
    }
    BackToWindow();
}

void SdlFullscreen::BackToWindow() {
    on = false;
    checking = 0;
    SDL_SetWindowFullscreen(window, 0);
    // Without a window manager SDL keeps the display's size for the window: it is given back.
    if (windowed.w > 0 && windowed.h > 0) {
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    Input::FullscreenSettled(false);
}

bool SdlFullscreen::CoversDisplay() const {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0)
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
#if defined(SDL_VIDEO_DRIVER_X11) && defined(WAYFARER_X11)
    // SDL's own size is what it asked for; the window server says what the window has.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
            w = attributes.width;
            h = attributes.height;
        }
    }
#endif
    // At least as large, not equal, so a window that reaches past the display counts too.
    return w >= display.w && h >= display.h;
}

}  // namespace Engine
