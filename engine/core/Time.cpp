/*
 * Keeps the frame clock in one TimeState. BeginFrame computes the deltas, totals and frame count,
 * and the getters return them as stored. A scale set during a frame reaches DeltaTime only at the
 * next BeginFrame.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {
namespace {
struct TimeState {
    float delta = 0, unscaled = 0, scale = 1;
    double scaledTotal = 0, realTotal = 0;
    std::int64_t frames = 0;
};
TimeState state;
}  // namespace

float Time::DeltaTime() {
    return state.delta;
}
float Time::UnscaledDeltaTime() {
    return state.unscaled;
}
float Time::TimeScale() {
    return state.scale;
}
void Time::SetTimeScale(float scale) {
    state.scale = std::max(0.0f, scale);
}
double Time::TimeSinceStart() {
    return state.scaledTotal;
}
double Time::RealtimeSinceStart() {
    return state.realTotal;
}
std::int64_t Time::FrameCount() {
    return state.frames;
}

void Time::BeginFrame(float unscaledSeconds) {
    // A 0.25 s frame at scale 0.5 is cut to 0.1 s, giving a delta of 0.05 s; both totals add up
    // the cut values.
    state.unscaled = std::clamp(unscaledSeconds, 0.0f, MaxFrameSeconds);
    state.delta = state.unscaled * state.scale;
    state.scaledTotal += state.delta;
    state.realTotal += state.unscaled;
    ++state.frames;
}

void Time::Reset() {
    state = TimeState{};
}

}  // namespace Engine
