#pragma once
// What every benchmark of the game shares: a clean process between set-ups, and the whole game
// started from its first scene on the fixed step, as `game --headless --fast` runs it.
#include <memory>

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

// The hero and the enemy of the fight under way get hit points neither can take from the other,
// so every frame measured after it is a frame of that fight.
void MakeTheFightEndless();

// The game from the "Boot" scene of the built-in resources, reading the packed bundles; the
// store is in memory. A bot, when added, plays it through its windows.
class HeadlessGame {
  public:
    explicit HeadlessGame(unsigned seed);
    // The buying bot: the first level as the first profession, one run, seeded like the game.
    Runtime::AutoPlay::AutoPlayer& AddBot();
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
    // Frames until the application quits (the bot quits after its run).
    [[gnu::noinline]] long PlayToQuit(long maxFrames = 60L * 60 * 60);
    bool AtHome() const;
    Engine::World& World() { return *world; }

  private:
    std::unique_ptr<Engine::World> world;
    unsigned seed;
    bool booted = false;
};

}  // namespace Bench
