#pragma once
// `game --simulate`: N runs per profession and level (seeds 1..N), played by SimulatedRun in
// forked processes, or with `--session R` N sessions of R runs per profession and policy played
// by SimulatedSession; summed up as a table on stdout, and as JSON and an SVG chart when asked.
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "Runtime/AutoPlay/PlayerPolicy.h"

namespace Runtime::Simulation {

class SimulationCommand {
  public:
    // Runs per group: far beyond any balance question, and the job list of every group stays small.
    static constexpr int MaxRuns = 100000;

    struct Settings {
        int Runs = 0;                   // 1..MaxRuns
        std::optional<int> Profession;  // all professions when none
        std::optional<int> Level;       // all levels when none
        int Upgrades = 0;
        int Session = 0;            // runs per session; 0: single runs
        // None: casual for single runs, novice, casual and expert for sessions.
        std::vector<AutoPlay::PlayerPolicy::Style> Policies;
        std::set<int> Focus;  // skill ids of the build an expert plays; none: no focus
        std::optional<Data::Skills::SkillRarity> Forgo;  // single runs: the first purchase of it passed over
        int Jobs = 0;  // 0: one per core
        std::optional<std::filesystem::path> Out;
        std::optional<std::filesystem::path> Chart;
        std::optional<std::filesystem::path> Outcomes;  // every run's or session's outcome, a JSON line each
    };

    // The exit status: 0 when every run finished, 1 when the content cannot be listed or a file
    // cannot be written, 5 when some run crashed, stalled or failed (they are in the table).
    static int Run(const Settings& settings);

    // The ids of the records in a data folder of the content (its professions, its levels), sorted.
    static std::vector<int> Ids(const std::filesystem::path& folder);

  private:
    static int RunSessions(const Settings& settings, const std::vector<int>& professions,
                           const std::filesystem::path& data);
};

}  // namespace Runtime::Simulation
