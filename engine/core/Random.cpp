/*
 * Keeps two Mersenne Twister engines that start from one seed and then advance independently.
 * Range and Value draw from the rules' engine, VisualRange from the other, and State and
 * RestoreState carry the rules' engine alone. Each draw builds its distribution afresh, so no
 * distribution state has to be saved with the engine.
 */
#include "engine/core/Random.h"

#include <sstream>

namespace Engine {
namespace {
std::uint64_t seedValue = 1;
}

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(seedValue);
    return engine;
}

std::mt19937_64& Random::VisualEngine() {
    static std::mt19937_64 engine(seedValue);
    return engine;
}

void Random::Seed(std::uint64_t seed) {
    seedValue = seed;
    Engine().seed(seed);
    VisualEngine().seed(seed);
}

std::uint64_t Random::CurrentSeed() {
    return seedValue;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so the stream does not advance. Past this test
    // maxExclusive - 1 cannot overflow; Range(1, 4) draws 1, 2 or 3.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Engine());
}

float Random::VisualRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(VisualEngine());
}

std::string Random::State() {
    std::ostringstream out;
    out << Engine();
    return out.str();
}

bool Random::RestoreState(const std::string& state) {
    std::istringstream in(state);
    // Parsed into a scratch engine, so text that fails or has trailing characters leaves the live
    // stream untouched.
    std::mt19937_64 read;
    in >> read;
    if (in.fail())
        return false;
    in >> std::ws;
    if (!in.eof())
        return false;
    Engine() = read;
    return true;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace Engine
