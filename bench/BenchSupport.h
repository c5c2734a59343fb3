#pragma once
// What every benchmark of the game shares: a clean process between set-ups, and the whole game
// started from its first scene on the fixed step, as `game --headless --fast` runs it.
#include <memory>

#include "engine/core/Ref.h"

namespace Engine {
class World;
}
namespace Runtime::AutoPlay {
class AutoPlayer;
}

namespace Bench {

constexpr float Step = 1.0f / 60.0f;

// Every process-wide singleton, the clocks, the asset system and the store back to new.
void ResetProcess();

// The game from the "Boot" scene of the built-in resources, reading the packed bundles, with the
// bot playing the first level as the first profession; the store is in memory.
class HeadlessGame {
  public:
    explicit HeadlessGame(unsigned seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool Booted() const { return booted; }
    // Not inlined, so a profiler can collect the measured frames alone.
    [[gnu::noinline]] void Frame();
    template <class F>
    long StepUntil(F&& predicate, long maxFrames = 60L * 60 * 60) {
        long frames = 0;
        while (!predicate() && frames < maxFrames) {
            Frame();
            ++frames;
        }
        return frames;
    }
    bool AtHome() const;
    Engine::World& World() { return *world; }

  private:
    std::unique_ptr<Engine::World> world;
    Engine::Ref<Runtime::AutoPlay::AutoPlayer> bot;
    bool booted = false;
};

}  // namespace Bench
