// The run as the history records it, checked against the battle log the fight wrote, and the
// run's seed: asked for, applied before the first draw, the same run again for the same seed.
#include <gtest/gtest.h>

#include <any>
#include <regex>
#include <string>
#include <vector>

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/BattleLogic/Managers/RunRecorder.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "game/Battle/BattleFixture.h"

using namespace BattleTest;
using namespace Runtime::BattleLogic::Managers;
using Runtime::Data::RunRecord;
using Runtime::Data::RunSource;
using Runtime::GameLogic::Managers::RunHistoryManager;

namespace {

struct PlayedRun {
    std::vector<std::string> log;
    RunRecord record;
};

// The first shipped level played to its end as a run of the given seed.
PlayedRun Play(unsigned processSeed, int runSeed) {
    BattleFixture fixture(processSeed);
    RunHistoryManager::Instance().RequestSeed(runSeed);
    fixture.CreateScene(Runtime::GameLogic::Managers::LevelManager::Instance().Levels().At(0));
    LogLines log;
    fixture.StartRun();
    EXPECT_TRUE(fixture.PlayToEnd());
    EXPECT_TRUE(RunRecorder::Instance().Finished());
    EXPECT_EQ(RunHistoryManager::Instance().Runs().size(), 1u);
    EXPECT_EQ(RunHistoryManager::Instance().Runs().front().layer, BattleManager::Instance().CurrentLayer());
    return {log.Lines, RunHistoryManager::Instance().Runs().front()};
}

int TotalOf(const std::vector<RunSource>& sources, const std::string& name) {
    for (const auto& s : sources)
        if (s.name == name)
            return s.value;
    return 0;
}

TEST(RunRecorder, TheRecordedRunMatchesWhatTheFightLogged) {
    const PlayedRun run = Play(3, 4242);
    const RunRecord& r = run.record;
    EXPECT_EQ(r.seed, 4242);
    EXPECT_EQ(r.nodeCount, 9);
    EXPECT_EQ(r.won, r.layer == r.nodeCount);

    // Every damage line of the log, summed by source, on the side that took it.
    const std::regex taken("敌人使用(.*)对我造成了(\\d+)伤害"), dealt("我使用(.*)对敌人造成了(\\d+)伤害");
    std::vector<RunSource> logTaken, logDealt;
    RunSource lastBlow;
    for (const auto& line : run.log) {
        std::smatch m;
        // A hit for 0 is logged but takes nothing, so it is no source of damage.
        if (line.find("造成了0伤害") != std::string::npos)
            continue;
        if (std::regex_match(line, m, taken)) {
            RunRecord::AddTo(logTaken, m[1], std::stoi(m[2]));
            lastBlow = {m[1], std::stoi(m[2])};
        } else if (std::regex_match(line, m, dealt)) {
            RunRecord::AddTo(logDealt, m[1], std::stoi(m[2]));
        }
    }
    ASSERT_FALSE(logTaken.empty());
    ASSERT_FALSE(logDealt.empty());
    for (const auto& s : logTaken) EXPECT_EQ(TotalOf(r.damageTaken, s.name), s.value) << s.name;
    for (const auto& s : logDealt) EXPECT_EQ(TotalOf(r.damageDealt, s.name), s.value) << s.name;
    EXPECT_EQ(r.damageTaken.size() + r.damageDealt.size(), logTaken.size() + logDealt.size());
    EXPECT_EQ(r.finalBlow, lastBlow);
    EXPECT_FALSE(r.enemyName.empty());
}

// Copper earned adds up every rise of the balance; what the shop takes in between is no loss of
// what was earned.
TEST(RunRecorder, CopperEarnedAddsUpEveryGainNotTheBalance) {
    BattleFixture fixture;
    fixture.CreateScene(Runtime::GameLogic::Managers::LevelManager::Instance().Levels().At(0));
    RunRecorder::Instance();
    fixture.StartRun();
    auto& player = BattlePlayerManager::Instance();
    const int start = player.GetProperty(Runtime::Data::PlayerPropertyEnum::Copper, 0);
    for (int change : {10, -6, 7}) {
        player.AddPlayerProperty(Runtime::Data::PlayerPropertyEnum::Copper, change);
        fixture.World.Step();
    }
    EXPECT_EQ(player.GetProperty(Runtime::Data::PlayerPropertyEnum::Copper, 0), start + 11);
    EXPECT_EQ(RunRecorder::Instance().Record().copperEarned, 17);
}

TEST(RunRecorder, TheRunSeedAloneDecidesTheRun) {
    const PlayedRun first = Play(1, 99), second = Play(2, 99);
    EXPECT_EQ(first.log, second.log) << "the process's own seed does not matter";
    EXPECT_NE(Play(1, 100).log, first.log);
}

}  // namespace
