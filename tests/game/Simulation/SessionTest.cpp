// Sessions: runs played one after another in one store, as a player plays them, and the figures
// summed over many sessions (first wins, coins held, win rate by run).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/Simulation/SessionReport.h"
#include "Runtime/Simulation/SimulatedSession.h"
#include "Runtime/Simulation/Simulator.h"
#include "engine/assets/AssetSystem.h"
#include "engine/scene/Resources.h"

namespace {

using Runtime::AutoPlay::PlayerPolicy;
using Runtime::Simulation::RunOutcome;
using Runtime::Simulation::SessionReport;
using Runtime::Simulation::SimulatedSession;
using Runtime::Simulation::Simulator;
using ::testing::HasSubstr;

using SessionRun = RunOutcome::SessionRun;

RunOutcome Session(std::uint64_t seed, std::vector<SessionRun> runs) {
    RunOutcome o;
    o.Seed = seed;
    o.Profession = 1;
    o.ProfessionName = "守卫者";
    o.Policy = "casual";
    o.Session = std::move(runs);
    return o;
}

// Two levels and one tier; the coins held are the run's index times ten.
std::vector<SessionRun> Runs(std::initializer_list<std::pair<int, int>> wins, int count) {
    std::vector<SessionRun> runs;
    for (int i = 1; i <= count; ++i) runs.push_back({0, 0, false, 5, 10 * i});
    for (auto [index, level] : wins) {
        SessionRun& r = runs[static_cast<std::size_t>(index - 1)];
        r.Won = true;
        r.Level = level % 10;
        r.Tier = level / 10;  // 11: the last level on tier 1
    }
    return runs;
}

TEST(SessionReportTest, FirstWinsCountOnlyTheirOwnLevelAndTierAndAnUnfinishedSessionIsNoLoss) {
    std::vector<RunOutcome> outcomes = {
        Session(1, Runs({{1, 0}, {3, 1}, {4, 11}}, 10)),
        Session(2, Runs({{2, 0}, {5, 10}}, 10)),  // a tier-1 win of the first level opens nothing
        Session(3, Runs({{1, 0}, {2, 1}, {6, 1}}, 10)),
    };
    RunOutcome crashed = Session(4, {});
    crashed.RunStatus = RunOutcome::Status::Crashed;
    crashed.Problem = "signal 11";
    outcomes.push_back(crashed);

    const SessionReport report(outcomes, 10, 2, 1);
    ASSERT_EQ(report.Groups().size(), 1u);
    const auto& g = report.Groups()[0];
    EXPECT_EQ(g.Sessions, 3);
    EXPECT_EQ(g.Unfinished, 1);
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_EQ(g.Levels[0].Runs, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(g.Levels[1].Runs, (std::vector<int>{3, SessionReport::FirstWin::Never, 2}));
    EXPECT_EQ(g.Tiers[0].Runs, (std::vector<int>{4, SessionReport::FirstWin::Never, SessionReport::FirstWin::Never}));
    EXPECT_EQ(g.Levels[1].Quantile(0.5), 3);
    EXPECT_EQ(g.Levels[1].Quantile(1), SessionReport::FirstWin::Never) << "a session never won counts as latest";
    EXPECT_EQ(g.Tiers[0].Quantile(0.5), SessionReport::FirstWin::Never);
    EXPECT_EQ(g.Tiers[0].Won(), 1);
    EXPECT_EQ(g.CoinsAt, std::vector<int>{10});
    EXPECT_EQ(g.MedianCoins, std::vector<double>{100});
    ASSERT_EQ(g.WinRate.size(), 10u);
    EXPECT_DOUBLE_EQ(g.WinRate[0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(g.WinRate[6], 0);

    // The table and the JSON tell the same figures.
    const std::string table = report.Table();
    EXPECT_THAT(table, HasSubstr("守卫者 casual: 3 sessions of 10 runs, 1 unfinished"));
    EXPECT_THAT(table, HasSubstr("level 1 3 (3-never) 2/3"));
    EXPECT_THAT(table, HasSubstr("seed 4: crashed, signal 11"));
    const auto json = nlohmann::json::parse(report.Json());
    EXPECT_EQ(json["groups"][0]["firstWinByLevel"][1]["median"], 3);
    EXPECT_EQ(json["groups"][0]["firstWinByTier"][0]["won"], 1);
    EXPECT_EQ(json["groups"][0]["medianCoinsAfter"]["10"], 100);
    EXPECT_THAT(report.Chart(), HasSubstr("守卫者 casual"));
}

std::vector<RunOutcome> PlaySessions(const std::vector<Simulator::Job>& jobs, int runs) {
    Engine::Resources::SetRoot(std::string(TEST_SOURCE_DIR) + "/resources");
    Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
    Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
    return Simulator::Run(jobs, {.Jobs = 3, .RunTimeoutSeconds = 120},
                          [runs](const Simulator::Job& job) { return SimulatedSession::Play(job, runs); });
}

// A session keeps its store: what a run paid is held after it, less what was spent at home, and
// each run plays the highest level and tier the runs before it opened.
TEST(SimulatedSessionTest, EachRunPlaysTheHighestOpenedLevelAndTierAndThePaidCoinsStayInTheStore) {
    const std::vector<Simulator::Job> jobs = {{5, 1, 0, PlayerPolicy::Style::Novice},
                                              {5, 2, 0, PlayerPolicy::Style::Casual},
                                              {5, 3, 0, PlayerPolicy::Style::Expert}};
    const auto outcomes = PlaySessions(jobs, 6);
    const auto again = PlaySessions(jobs, 6);
    ASSERT_EQ(outcomes.size(), jobs.size());
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const RunOutcome& o = outcomes[i];
        SCOPED_TRACE(o.Policy);
        ASSERT_EQ(o.RunStatus, RunOutcome::Status::Finished) << o.Problem;
        EXPECT_EQ(o.Policy, PlayerPolicy::Name(jobs[i].Policy));
        EXPECT_EQ(o.ToJsonLine(), again[i].ToJsonLine()) << "a seed replays the same session";
        ASSERT_EQ(o.Session.size(), 6u);
        int opened = 0, tier = 0, held = 0;
        for (const SessionRun& r : o.Session) {
            EXPECT_EQ(r.Level, opened);
            EXPECT_EQ(r.Tier, tier);
            EXPECT_GT(r.CoinsPaid, 0);
            EXPECT_LE(r.CoinsHeld, held + r.CoinsPaid + 100) << "no more than the pay and a few videos";
            EXPECT_GE(r.CoinsHeld, r.CoinsPaid) << "the pay is held after the run";
            if (r.Won && opened == 3)
                ++tier;  // the last level won opens the next tier
            if (r.Won)
                opened = std::min(opened + 1, 3);
            held = r.CoinsHeld;
        }
    }
}

}  // namespace
