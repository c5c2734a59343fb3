#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

class World;
class IBackend;

// Drives the world with a back end until the application quits, the window closes, the frame
// limit is reached or `stop` answers true.
class MainLoop {
  public:
    static constexpr float FixedStepSeconds = 1.0f / 60.0f;

    struct Options {
        std::int64_t maxFrames = 0;  // 0: no limit
        std::function<bool()> stop;
    };
    // Returns the number of frames run.
    static std::int64_t Run(World& world, IBackend& backend, const Options& options);
};

}  // namespace Engine
