#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace Engine {

// The one seeded source of random numbers of the process, so runs and tests repeat exactly.
class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    // Uniform float in [minInclusive, maxInclusive] from a second stream for what is only shown
    // (a camera's shake). Its draws depend on the frame rate, so they must never take numbers
    // from the source the game's rules draw from: a seed would stop giving the same run.
    static float VisualRange(float minInclusive, float maxInclusive);

    // The rules' stream as text, to be kept with a saved game and put back when it resumes, so
    // the resumed game draws what it would have drawn without the pause.
    static std::string State();
    // Puts back a State() text; one that does not read changes nothing and gives false.
    static bool RestoreState(const std::string& state);

  private:
    static std::mt19937_64& Engine();
    static std::mt19937_64& VisualEngine();
};

}  // namespace Engine
