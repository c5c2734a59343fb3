#include "engine/backend/MainLoop.h"

#include "engine/backend/IBackend.h"
#include "engine/core/Application.h"
#include "engine/scene/World.h"

namespace Engine {

std::int64_t MainLoop::Run(World& world, IBackend& backend, const Options& options) {
    world.SetInputHook([&] { backend.PollInput(world); });
    std::int64_t frames = 0;
    double last = backend.NowSeconds();
    double lastRender = -1e9;
    while (!Application::QuitRequested() && !backend.CloseRequested()) {
        if (options.maxFrames > 0 && frames >= options.maxFrames)
            break;
        if (options.stop && options.stop())
            break;
        double frameStart = backend.NowSeconds();
        float delta = backend.FixedStep() ? FixedStepSeconds : static_cast<float>(frameStart - last);
        last = frameStart;
        world.Frame(delta);
        int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        // An unpaced frame neither waits nor presents (a present may wait for the display), but
        // the window is still drawn at the target rate so it keeps animating.
        bool unpaced = !backend.Fast() && Application::TakeUnpacedFrame();
        if (!unpaced || frameStart - lastRender >= 1.0 / fps) {
            backend.Render(world);
            lastRender = frameStart;
        }
        ++frames;
        if (!backend.Fast() && !unpaced)
            backend.SleepSeconds(frameStart + 1.0 / fps - backend.NowSeconds());
    }
    world.SetInputHook({});
    return frames;
}

}  // namespace Engine
