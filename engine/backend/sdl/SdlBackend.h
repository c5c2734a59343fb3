#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/IBackend.h"

union SDL_Event;

namespace Engine {

class SdlRenderer;

// The window: a resizable, high-DPI aware SDL window drawn by SdlRenderer (the 1080 x 1920
// canvas letterboxed into it), pointer events forwarded to the engine's PointerInput, and sound
// through SDL_mixer (silent without a sound device). It draws with SDL's accelerated renderer
// unless OpenGL turns out to be rasterised by the processor (then with SDL's software renderer,
// which costs less there), SDL_RENDER_DRIVER names one, or `software` is set.
class SdlBackend : public IBackend {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string fontPath;              // empty: look for an installed CJK font
        std::filesystem::path screenshot;  // written once after `screenshotFrame` frames
        int screenshotFrame = 0;
        // With a path, the frames count from the first frame the object there is shown, and
        // the window closes once the picture is written. A path starts at any object's name.
        std::string screenshotWhen;
        // Buttons pressed and released by the pointer, in turn, each once it is shown and
        // interactable: a scripted player to reach a screen.
        std::vector<std::string> taps;
        // How many frames after the last tap (or the start) a tap's button or the screenshot's
        // object may take to show before the script gives up and the window closes: a path that
        // never shows must not run for ever. The default, 10 minutes at 60 frames a second, is
        // twice a whole bot run of the first level.
        int scriptWaitFrames = 36000;
        bool software = false;    // SDL's software renderer
        bool fast = false;        // fixed 1/60 s frames without waiting (tests, screenshots)
        bool frameStats = false;  // a line of frame counters every 60 frames (measurements)
    };
    explicit SdlBackend(Options options);
    ~SdlBackend() override;

    bool Open(std::string& error) override;
    void PollInput(World& world) override;
    void Render(World& world) override;
    bool FixedStep() const override { return options.fast; }
    bool Fast() const override { return options.fast; }
    double NowSeconds() override;
    void SleepSeconds(double seconds) override;
    bool CloseRequested() const override { return closeRequested; }

    // The drawing side, for its counters; valid after a successful Open.
    const SdlRenderer& Drawer() const;
    // A path that never showed, a picture that could not be written, or never taken.
    std::string ScriptFailure() const override;
    bool ReportMissingPictures() const override;

  private:
    // One event of SDL's queue; pointer events go to the engine's PointerInput.
    void HandleEvent(const SDL_Event& event);
    // Ends the scripted run with why it failed; the first reason is kept.
    void FailScript(const std::string& why);

    struct Impl;
    std::unique_ptr<Impl> impl;
    Options options;
    bool closeRequested = false;
    std::string scriptFailure;
};

}  // namespace Engine
