#pragma once
#include <cstdint>
#include <random>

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

  private:
    static std::mt19937_64& Engine();
};

}  // namespace Engine
