#pragma once

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack };

// The default easing of every tween that does not set one.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Maps a time fraction in [0, 1] to a progress fraction.
float Evaluate(Ease ease, float t);

}  // namespace Engine
