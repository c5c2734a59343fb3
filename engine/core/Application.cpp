/*
 * Keeps the process-wide settings in one AppState that the static accessors read and write,
 * without locking.
 */
#include "engine/core/Application.h"

namespace Engine {
namespace {
struct AppState {
    int targetFrameRate = 60;
    int unpacedFrames = 0;
    bool runInBackground = false;
    bool quit = false;
    bool editor = false;
    bool drawn = true;
    std::filesystem::path install = std::filesystem::current_path();
};
AppState& State() {
    // Built on first use, which is also when the default install folder is taken from the working
    // directory.
    static AppState state;
    return state;
}
}  // namespace

void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::RunFramesUnpaced(int frames) {
    // Replaces any count still running rather than adding to it; a negative number counts as 0.
    State().unpacedFrames = frames > 0 ? frames : 0;
}
void Application::EndUnpacedFrames() {
    State().unpacedFrames = 0;
}
bool Application::TakeUnpacedFrame() {
    if (State().unpacedFrames <= 0)
        return false;
    // Each call spends one frame, so a second call in the same frame would use up the allowance
    // twice as fast.
    --State().unpacedFrames;
    return true;
}
void Application::SetRunInBackground(bool on) {
    State().runInBackground = on;
}
bool Application::RunInBackground() {
    return State().runInBackground;
}
void Application::SetDrawn(bool on) {
    State().drawn = on;
}
bool Application::IsDrawn() {
    return State().drawn;
}
void Application::Quit() {
    State().quit = true;
}
bool Application::QuitRequested() {
    return State().quit;
}
void Application::SetEditor(bool on) {
    State().editor = on;
}
bool Application::IsEditor() {
    return State().editor;
}
void Application::SetInstallFolder(std::filesystem::path folder) {
    State().install = std::move(folder);
}
const std::filesystem::path& Application::InstallFolder() {
    return State().install;
}
void Application::Reset() {
    // The install folder is copied out first because it alone outlives the reset; everything else
    // returns to its default.
    auto install = State().install;
    State() = AppState{};
    State().install = install;
}

}  // namespace Engine
