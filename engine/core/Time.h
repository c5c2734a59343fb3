#pragma once
#include <cstdint>

namespace Engine {

// Game time of the frame loop. Only the World advances it.
class Time {
  public:
    // Scaled frame time in seconds (0 while the time scale is 0).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled and real seconds since the world started.
    static double TimeSinceStart();
    static double RealtimeSinceStart();
    static std::int64_t FrameCount();

    // Called by the frame loop once per frame with the frame's real duration.
    static void BeginFrame(float unscaledSeconds);
    static void Reset();

    static constexpr float MaxFrameSeconds = 0.1f;
};

}  // namespace Engine
