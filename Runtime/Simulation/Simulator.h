#pragma once
// Plays many runs side by side, each in a process of its own forked from this one, so a run
// starts from a clean process, a crash takes only its own run with it, and a run that never ends
// is stopped. The caller says how one run is played; the simulator only schedules and collects.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "Runtime/AutoPlay/PlayerPolicy.h"
#include "Runtime/Simulation/RunOutcome.h"

namespace Runtime::Simulation {

class Simulator {
  public:
    struct Job {
        std::uint64_t Seed = 0;
        int Profession = 0;
        int Level = 0;
        AutoPlay::PlayerPolicy::Style Policy = AutoPlay::PlayerPolicy::Style::Casual;
        std::set<int> Focus{};  // the expert's build, by skill id
        std::optional<Data::Skills::SkillRarity> Forgo{};  // the rarity whose first purchase is passed over
    };
    struct Options {
        int Jobs = 1;                    // processes at once
        double RunTimeoutSeconds = 120;  // real time before a run counts as stalled
    };
    // Plays one job in the forked process; whatever it throws becomes a failed outcome.
    using PlayOne = std::function<RunOutcome(const Job&)>;
    using Progress = std::function<void(std::size_t done, std::size_t total)>;

    // Outcomes in the order of `jobs`. Call it before the process has started any game state or
    // thread: every run forks from here.
    static std::vector<RunOutcome> Run(const std::vector<Job>& jobs, const Options& options,
                                       const PlayOne& playOne, const Progress& progress = {});
};

}  // namespace Runtime::Simulation
