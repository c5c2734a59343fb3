#include "engine/backend/MainLoop.h"

#include "engine/backend/IBackend.h"
#include "engine/core/Application.h"
#include "engine/scene/World.h"

namespace Engine {

std::int64_t MainLoop::Run(World& world, IBackend& backend, const Options& options) {
    world.SetInputHook([&] { backend.PollInput(world); });
    std::int64_t frames = 0;
    double last = backend.NowSeconds();
    while (!Application::QuitRequested() && !backend.CloseRequested()) {
        if (options.maxFrames > 0 && frames >= options.maxFrames)
            break;
        if (options.stop && options.stop())
            break;
        double frameStart = backend.NowSeconds();
        float delta = backend.FixedStep() ? FixedStepSeconds : static_cast<float>(frameStart - last);
        last = frameStart;
        world.Frame(delta);
        backend.Render(world);
        ++frames;
        if (!backend.Fast()) {
            int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
            double next = frameStart + 1.0 / fps;
            backend.SleepSeconds(next - backend.NowSeconds());
        }
    }
    world.SetInputHook({});
    return frames;
}

}  // namespace Engine
