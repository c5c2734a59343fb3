#pragma once
#include <string>

namespace Engine {

class World;

// What the main loop needs from a platform: input, drawing, a clock and a way to wait.
// The headless back end and the SDL2 window implement it.
class IBackend {
  public:
    virtual ~IBackend() = default;
    // Opens the window (or nothing); false with a message when it cannot.
    virtual bool Open(std::string& error) = 0;
    // Step 1 of the frame: turns the platform's input into UI events of the world.
    virtual void PollInput(World& world) = 0;
    virtual void Render(World& world) = 0;
    // True when every frame is exactly 1/60 s of game time whatever the wall clock says.
    virtual bool FixedStep() const = 0;
    // True when the loop should not wait between frames.
    virtual bool Fast() const = 0;
    virtual double NowSeconds() = 0;
    virtual void SleepSeconds(double seconds) = 0;
    // The user closed the window.
    virtual bool CloseRequested() const = 0;
    // Why a scripted window's taps or screenshot did not do what they were asked; empty when
    // they did (or there was no script).
    virtual std::string ScriptFailure() const { return {}; }
    // Prints the pictures the window drew as magenta boxes; false when there was any.
    virtual bool ReportMissingPictures() const { return true; }
};

}  // namespace Engine
