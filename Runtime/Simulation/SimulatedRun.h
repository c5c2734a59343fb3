#pragma once
// One simulated run played in the current process: a fresh in-memory store with the levels up
// to the job's opened (as for a player who won the ones before) and the upgrade coins handed
// over, the whole game headless on the fixed step from its first scene, the buying bot playing
// one run; the figures are those the run history recorded. Meant for a process of its own
// (Simulator forks one per job): it leaves the process's game state behind.
#include <cstdint>

#include "Runtime/Simulation/RunOutcome.h"
#include "Runtime/Simulation/Simulator.h"

namespace Engine {
class World;
}

namespace Runtime::Simulation {

class SimulatedRun {
  public:
    // Frames before a run that has not ended is given up as stalled (ten hours of game time).
    static constexpr std::int64_t MaxFrames = 60LL * 60 * 60 * 10;

    // `upgradeCoins`: coins the bot spends on the profession's upgrades in the role dialog
    // before its run, by its own rule.
    static RunOutcome Play(const Simulator::Job& job, int upgradeCoins);

    // Loads the game's first scene into the current world, as a launch does; throws when the
    // built-in templates lack it. Shared with the simulated session.
    static void LoadFirstScene();
    // Plays `world` on the headless fixed step until the game quits or `maxFrames` have passed;
    // throws when the headless back end does not open. Shared with the simulated session.
    static void PlayHeadless(Engine::World& world, std::int64_t maxFrames);
};

}  // namespace Runtime::Simulation
