#pragma once
// A player's session played in the current process: runs one after another in one in-memory
// store, as a player plays them in one launch. The bot climbs: each run is on the highest level
// and tier it has opened, coins are spent between runs and video offers are taken as its policy
// says (the first offer of the launch only loads, as for a player). Meant for a process of its
// own (Simulator forks one per job): it leaves the process's game state behind.
#include <cstdint>

#include "Runtime/Simulation/RunOutcome.h"
#include "Runtime/Simulation/Simulator.h"

namespace Runtime::Simulation {

class SimulatedSession {
  public:
    // Frames a session may take per run before it is given up as stalled (ten hours of game time).
    static constexpr std::int64_t MaxFramesPerRun = 60LL * 60 * 60 * 10;

    static RunOutcome Play(const Simulator::Job& job, int runs);
};

}  // namespace Runtime::Simulation
