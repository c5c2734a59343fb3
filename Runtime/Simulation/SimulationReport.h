#pragma once
// The figures of many simulated runs, grouped by profession and level: win rate with its 95 %
// interval, medians of layer, copper, coins and length, the enemies that end most runs and the
// skills bought most in won and in lost runs, the choices
// taken at each event. The printed table, the JSON and the chart are all
// drawn from the same groups, so they always agree.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Simulation/RunOutcome.h"

namespace Runtime::Simulation {

class SimulationReport {
  public:
    struct Count {
        std::string Name;
        int Times = 0;
    };
    struct Group {
        int Profession = 0;
        std::string ProfessionName;
        int Level = 0;
        int Runs = 0;  // finished runs only
        int Wins = 0;
        int Crashed = 0;
        int Stalled = 0;
        int Failed = 0;
        double WinRate = 0;
        double IntervalLow = 0;  // Wilson score interval, 95 %
        double IntervalHigh = 0;
        double MedianLayer = 0;
        int Nodes = 0;
        double MedianCopper = 0;
        double MedianCoins = 0;
        double MedianMinutes = 0;
        std::vector<Count> EndedBy;     // most first, at most three
        std::vector<Count> SkillsWon;   // most first, at most three
        std::vector<Count> SkillsLost;  // most first, at most three
        // Each event shown, and how many times each of its choices was taken, by place.
        std::map<std::string, std::vector<int>> EventPicks;
    };

    SimulationReport(const std::vector<RunOutcome>& outcomes, std::map<int, std::string> professionNames,
                     int upgrades);

    const std::vector<Group>& Groups() const { return groups; }
    // Runs that did not finish, each with its seed and what happened.
    const std::vector<RunOutcome>& Problems() const { return problems; }

    std::string Table() const;
    std::string Json() const;
    // Win rate by level, one line per profession.
    std::string Chart() const;

    static std::pair<double, double> WilsonInterval(int wins, int runs);
    static double Median(std::vector<double> values);

  private:
    std::vector<Group> groups;
    std::vector<RunOutcome> problems;
    int upgrades = 0;
};

}  // namespace Runtime::Simulation
