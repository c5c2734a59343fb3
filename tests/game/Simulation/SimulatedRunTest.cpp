// Real simulated runs, each in a forked process as `game --simulate` plays them: a fixed seed set
// gives the same figures every time, and the figures are the run history's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Runtime/Simulation/ProgressReporter.h"
#include "Runtime/Simulation/SimulatedRun.h"
#include "Runtime/Simulation/Simulator.h"
#include "engine/assets/AssetSystem.h"
#include "engine/scene/Resources.h"

namespace {

using Runtime::Simulation::ProgressReporter;
using Runtime::Simulation::RunOutcome;
using Runtime::Simulation::SimulatedRun;
using Runtime::Simulation::Simulator;

// The roots are process-wide settings and are set before Run, so the forked runs inherit them. Two
// runs may play at once, each with 60 seconds to finish, and every job gets the same upgrade
// coins.
std::vector<RunOutcome> Simulate(const std::vector<Simulator::Job>& jobs, int upgrades) {
    Engine::Resources::SetRoot(std::string(TEST_SOURCE_DIR) + "/resources");
    Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
    Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
    return Simulator::Run(jobs, {.Jobs = 2, .RunTimeoutSeconds = 60}, [upgrades](const Simulator::Job& job) {
        return SimulatedRun::Play(job, upgrades);
    });
}

TEST(SimulatedRunTest, AFixedSeedSetGivesTheSameFiguresEveryTime) {
    // Each job is seed, profession and level, so the third one plays profession 3 on level 1 with
    // seed 3.
    const std::vector<Simulator::Job> jobs = {{1, 1, 0}, {2, 2, 0}, {3, 3, 1}};
    const auto first = Simulate(jobs, 0);
    const auto second = Simulate(jobs, 0);
    ASSERT_EQ(first.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const RunOutcome& o = first[i];
        SCOPED_TRACE("seed " + std::to_string(o.Seed));
        ASSERT_EQ(o.RunStatus, RunOutcome::Status::Finished) << o.Problem;
        // The JSON line holds the run's figures as text, so one comparison covers them together
        // and a difference shows up readably.
        EXPECT_EQ(o.ToJsonLine(), second[i].ToJsonLine());
        EXPECT_EQ(o.Profession, jobs[i].Profession);
        EXPECT_EQ(o.Level, jobs[i].Level);
        EXPECT_FALSE(o.ProfessionName.empty());
        EXPECT_GT(o.Nodes, 0) << "the level's nodes come from the recorded run";
        EXPECT_LE(o.LayersReached, o.Nodes);
        // A run is won exactly when every node was passed, and only a lost run names what ended
        // it.
        EXPECT_EQ(o.Won, o.LayersReached == o.Nodes);
        EXPECT_EQ(o.Won, o.EndedBy.empty());
        // Holds for lost runs as well, because a defeat also pays coins.
        EXPECT_GT(o.CoinsPaid, 0);
        // Game time at 1x, not the milliseconds the fast run took.
        EXPECT_GT(o.GameSeconds, 30);
    }
}

TEST(SimulatedRunTest, UpgradeCoinsChangeTheRun) {
    // The bot spends the coins in the role dialog, so the same seed plays another run.
    const auto fresh = Simulate({{4, 1, 3}}, 0);
    // Seed, profession and level match the fresh run; only the 300 coins differ, so any change in
    // the figures comes from them.
    const auto upgraded = Simulate({{4, 1, 3}}, 300);
    ASSERT_EQ(fresh[0].RunStatus, RunOutcome::Status::Finished) << fresh[0].Problem;
    ASSERT_EQ(upgraded[0].RunStatus, RunOutcome::Status::Finished) << upgraded[0].Problem;
    EXPECT_NE(fresh[0].ToJsonLine(), upgraded[0].ToJsonLine());
}

TEST(SimulatedRunTest, ASkillBoughtAgainIsListedOncePerPurchase) {
    // The shop offers owned skills again; the expert buys some of them twice in a level-2 run.
    // Counted once, the purchases per rarity and the share bought from a build come out short.
    std::vector<Simulator::Job> jobs;
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        jobs.push_back({seed, 1, 2, Runtime::AutoPlay::PlayerPolicy::Style::Expert});
    int repeated = 0;
    for (const auto& o : Simulate(jobs, 0)) {
        ASSERT_EQ(o.RunStatus, RunOutcome::Status::Finished) << o.Problem;
        const std::set<std::string> distinct(o.SkillsBought.begin(), o.SkillsBought.end());
        repeated += distinct.size() < o.SkillsBought.size() ? 1 : 0;
    }
    EXPECT_GT(repeated, 0);
}

TEST(SimulatedRunTest, AProfessionOrLevelTheContentLacksFailsInsteadOfCountingAnotherRun) {
    // The first job asks for profession 9 and the second for level 7, so each has just one invalid
    // value and both checks are exercised.
    const auto outcomes = Simulate({{1, 9, 0}, {1, 1, 7}}, 0);
    for (const auto& o : outcomes) {
        EXPECT_EQ(o.RunStatus, RunOutcome::Status::Failed);
        EXPECT_THAT(o.Problem, ::testing::HasSubstr("no such profession or level"));
    }
}

TEST(ProgressReporterTest, ABarOnATerminalAndALinePerTenthOtherwise) {
    ProgressReporter lines(nullptr, false);
    std::string log;
    // Text remembers what it last reported, so the counts have to be passed in rising order. A
    // line appears when a new tenth is reached: 3 of 25 is 12 % and prints as 10 %, 4 of 25 is 16
    // % and adds nothing, and 5 of 25 prints 20 %.
    for (std::size_t done = 1; done <= 25; ++done) log += lines.Text(done, 25);
    EXPECT_EQ(log,
              "10 % (3/25 runs)\n20 % (5/25 runs)\n30 % (8/25 runs)\n40 % (10/25 runs)\n"
              "50 % (13/25 runs)\n60 % (15/25 runs)\n70 % (18/25 runs)\n80 % (20/25 runs)\n"
              "90 % (23/25 runs)\n100 % (25/25 runs)\n");

    ProgressReporter bar(nullptr, true);
    // The bar has 40 cells, so with 80 runs each cell stands for two. One run fills none, two fill
    // the first, and the third run returns an empty string, leaving even the counter as it was.
    // The last run ends the line with a newline.
    EXPECT_EQ(bar.Text(1, 80), "\r[" + std::string(40, ' ') + "] 1/80 runs");
    EXPECT_EQ(bar.Text(2, 80), "\r[#" + std::string(39, ' ') + "] 2/80 runs");
    EXPECT_EQ(bar.Text(3, 80), "") << "the same cells: nothing redrawn";
    EXPECT_EQ(bar.Text(80, 80), "\r[" + std::string(40, '#') + "] 80/80 runs\n");
}

}  // namespace
