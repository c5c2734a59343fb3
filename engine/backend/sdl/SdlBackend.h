#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/IBackend.h"

union SDL_Event;

namespace Engine {

// The window: draws the UI models (canvases in sorting order, images as tinted rects, texts with
// a CJK font), forwards pointer events to the engine's PointerInput, and plays
// sound through SDL_mixer (silent without a sound device). The portrait reference space of
// 1080 x 1920 is scaled to the window with its aspect kept.
class SdlBackend : public IBackend {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string fontPath;              // empty: look for an installed CJK font
        std::filesystem::path screenshot;  // written once after `screenshotFrame` frames
        int screenshotFrame = 0;
        bool software = false;  // SDL's software renderer
    };
    explicit SdlBackend(Options options);
    ~SdlBackend() override;

    bool Open(std::string& error) override;
    void PollInput(World& world) override;
    void Render(World& world) override;
    bool FixedStep() const override { return false; }
    bool Fast() const override { return false; }
    double NowSeconds() override;
    void SleepSeconds(double seconds) override;
    bool CloseRequested() const override { return closeRequested; }

  private:
    // One event of SDL's queue; pointer events go to the engine's PointerInput.
    void HandleEvent(const SDL_Event& event);

    struct Impl;
    std::unique_ptr<Impl> impl;
    Options options;
    bool closeRequested = false;
};

}  // namespace Engine
