// The simulator's bookkeeping: every run is played in a process of its own, a crashed or stalled
// run is reported as such and never counted as a loss, and the printed table, the JSON and the
// chart tell the same figures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "Runtime/Simulation/SimulationReport.h"
#include "Runtime/Simulation/Simulator.h"

namespace {

using Runtime::Simulation::RunOutcome;
using Runtime::Simulation::SimulationReport;
using Runtime::Simulation::Simulator;
using ::testing::HasSubstr;

// Even seeds win; the figures follow from the seed.
RunOutcome Figures(const Simulator::Job& job) {
    // Every figure is a plain multiple or remainder of the seed, so a test can work out totals and
    // medians by hand: seed 5 loses at layer 5 of 9 with 500 copper, 50 coins and 300 seconds.
    RunOutcome o;
    o.Seed = job.Seed;
    o.Profession = job.Profession;
    o.Level = job.Level;
    o.Won = job.Seed % 2 == 0;
    o.Nodes = 9;
    o.LayersReached = o.Won ? 9 : static_cast<int>(job.Seed);
    o.CopperEarned = 100 * static_cast<int>(job.Seed);
    o.CoinsPaid = 10 * static_cast<int>(job.Seed);
    o.GameSeconds = 60.0 * static_cast<double>(job.Seed);
    o.EndedBy = o.Won ? "" : "沼泽巨鳄";
    o.SkillsBought = {"烈焰斩", o.Won ? "毒刃" : "撕裂"};
    o.EventChoices = {{"赌徒的骰子", static_cast<int>(job.Seed % 3), 3}};
    return o;
}

// As Figures, but seed 3 crashes and seed 4 never ends.
RunOutcome Play(const Simulator::Job& job) {
    // The signal ends the whole process, which is bearable only because the simulator plays each
    // run in a process of its own; called directly, this would take the test program down.
    if (job.Seed == 3)
        std::raise(SIGSEGV);
    // Thirty seconds is far past the one-second limit the test sets, so the run has to be given up
    // as stalled rather than waited for.
    if (job.Seed == 4)
        std::this_thread::sleep_for(std::chrono::seconds(30));
    return Figures(job);
}

TEST(SimulatorTest, CrashedAndStalledRunsAreReportedAndNeverCountAsLosses) {
    std::vector<Simulator::Job> jobs;
    // Seed n sits at index n - 1, which is why the checks below look for the crash of seed 3 at
    // index 2 and the stall of seed 4 at index 3.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) jobs.push_back({seed, 1, 0});
    std::vector<std::size_t> progress;
    auto outcomes = Simulator::Run(jobs, {.Jobs = 3, .RunTimeoutSeconds = 1}, Play,
                                   [&](std::size_t done, std::size_t) { progress.push_back(done); });
    ASSERT_EQ(outcomes.size(), 6u);
    EXPECT_EQ(outcomes[2].RunStatus, RunOutcome::Status::Crashed);
    EXPECT_THAT(outcomes[2].Problem, HasSubstr("signal"));
    EXPECT_EQ(outcomes[3].RunStatus, RunOutcome::Status::Stalled);
    EXPECT_EQ(outcomes[5].Seed, 6u) << "outcomes keep the order of the jobs";
    // Progress must reach 6 of 6, so the crashed and the stalled run count as done too.
    EXPECT_EQ(progress.back(), 6u);

    SimulationReport report(outcomes, {{1, "守卫者"}}, 0);
    ASSERT_EQ(report.Groups().size(), 1u);
    auto& g = report.Groups()[0];
    EXPECT_EQ(g.Runs, 4) << "seeds 1, 2, 5, 6 finished";
    EXPECT_EQ(g.Wins, 2);
    EXPECT_EQ(g.Crashed, 1);
    EXPECT_EQ(g.Stalled, 1);
    // With four finished runs the median is the mean of the middle two: (200 + 500) / 2.
    EXPECT_DOUBLE_EQ(g.MedianCopper, 350);  // 100, 200, 500, 600
    ASSERT_EQ(g.EndedBy.size(), 1u);
    // Seeds 1 and 5 lost to the same enemy and share one entry; the winners' empty name adds none.
    EXPECT_EQ(g.EndedBy[0].Times, 2);
    EXPECT_EQ(report.Problems().size(), 2u);
    // Seeds 1, 2, 5, 6 took choices 1, 2, 2, 0, handed over from the workers.
    EXPECT_EQ(g.EventPicks.at("赌徒的骰子"), (std::vector<int>{1, 1, 2}));
    EXPECT_THAT(report.Table(), HasSubstr("赌徒的骰子 1/1/2"));
}

TEST(SimulatorTest, TheJsonAndTheChartMatchThePrintedTable) {
    std::vector<RunOutcome> outcomes;
    for (int level = 0; level < 2; ++level)
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            auto o = Figures({seed, 2, level});
            // Replaces the even-seed rule: seeds 1 to 7 win on level 0 and seeds 1 to 4 on level
            // 1, giving the rates 0.7 and 0.4 checked below.
            o.Won = seed <= static_cast<std::uint64_t>(7 - 3 * level);
            outcomes.push_back(o);
        }
    SimulationReport report(outcomes, {{2, "刺客"}}, 40);
    auto json = nlohmann::json::parse(report.Json());
    auto table = report.Table();
    ASSERT_EQ(json["groups"].size(), 2u);
    for (auto& g : json["groups"]) {
        char row[64];
        // The JSON holds fractions and the table holds percentages with one decimal, so 0.7 is
        // looked up as 70.0.
        std::snprintf(row, sizeof row, "%.1f", g["winRate"].get<double>() * 100);
        EXPECT_THAT(table, HasSubstr(row));
        std::snprintf(row, sizeof row, "%.1f-%.1f", g["interval95"][0].get<double>() * 100,
                      g["interval95"][1].get<double>() * 100);
        EXPECT_THAT(table, HasSubstr(row));
    }
    EXPECT_DOUBLE_EQ(json["groups"][0]["winRate"].get<double>(), 0.7);
    EXPECT_DOUBLE_EQ(json["groups"][1]["winRate"].get<double>(), 0.4);
    EXPECT_EQ(json["upgrades"], 40);
    EXPECT_THAT(report.Chart(), HasSubstr("<svg"));
    EXPECT_THAT(report.Chart(), HasSubstr("刺客"));
    // Characters that mean something in SVG markup must come out as entities, or the name would be
    // read as a tag.
    EXPECT_THAT(SimulationReport(outcomes, {{2, "刺客 & <b>"}}, 0).Chart(), HasSubstr("刺客 &amp; &lt;b&gt;"))
        << "a name from the content cannot break the picture";

    // A known Wilson interval: 7 of 10 gives 39.7 % to 89.2 %.
    auto [low, high] = SimulationReport::WilsonInterval(7, 10);
    EXPECT_NEAR(low, 0.397, 0.001);
    EXPECT_NEAR(high, 0.892, 0.001);
}

}  // namespace
