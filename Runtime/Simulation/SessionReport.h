#pragma once
// The figures of many simulated sessions, grouped by profession and policy: the run at which each
// level (on tier 0) and each tier (the last level on it) is first won, as median and quartiles
// over the sessions with how many ever won it, the coins held after some runs, and the win rate by
// run index. The printed table, the JSON and the chart are all drawn from the same groups.
#include <string>
#include <vector>

#include "Runtime/Simulation/RunOutcome.h"

namespace Runtime::Simulation {

class SessionReport {
  public:
    // The runs at which something was first won, one per session; Never for none.
    struct FirstWin {
        static constexpr int Never = 0;
        std::vector<int> Runs;
        int Won() const;
        // The run index at quantile q (0..1) over all sessions, a session that never won counting
        // as later than any; Never when that quantile never won.
        int Quantile(double q) const;
    };
    struct Group {
        int Profession = 0;
        std::string ProfessionName;
        std::string Policy;
        int Sessions = 0;  // finished sessions only
        int Unfinished = 0;
        std::vector<FirstWin> Levels;  // by level id
        std::vector<FirstWin> Tiers;   // by tier, from tier 1
        std::vector<int> CoinsAt;      // run indexes (from 1) the coins are told after
        std::vector<double> MedianCoins;
        std::vector<double> WinRate;  // by run index, from run 1
    };

    SessionReport(const std::vector<RunOutcome>& outcomes, int runs, int levels, int tiers);

    const std::vector<Group>& Groups() const { return groups; }
    const std::vector<RunOutcome>& Problems() const { return problems; }

    std::string Table() const;
    std::string Json() const;
    // Win rate by run index, one line per profession and policy (a moving mean over five runs).
    std::string Chart() const;

  private:
    std::vector<Group> groups;
    std::vector<RunOutcome> problems;
    int runs = 0;
};

}  // namespace Runtime::Simulation
