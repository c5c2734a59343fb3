// The battle's speed: a pace only. The same seed plays the same fight at every speed; the choice
// is kept, survives a pause and is dropped when the battle is left.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "engine/core/Time.h"
#include "game/Battle/BattleFixture.h"

using namespace BattleTest;
using namespace Runtime::BattleLogic::Managers;

namespace {

// Plays the first shipped level with the given seed and speed and returns its battle log.
std::vector<std::string> PlayLog(unsigned seed, float speed, bool hitStop = true) {
    BattleFixture fixture(seed);
    fixture.CreateScene(Runtime::GameLogic::Managers::LevelManager::Instance().Levels().At(0));
    RecordingManager::Instance();
    LogLines log;
    BattleManager::Instance().SetSpeed(speed);
    if (!hitStop)
        EffectManager::Instance().SetHitStopSeconds(0);
    EXPECT_EQ(EffectManager::Instance().HitStopSeconds() > 0, hitStop);
    fixture.StartRun();
    EXPECT_TRUE(fixture.PlayToEnd());
    log.Lines.push_back(fixture.Record->Find("Out.Win") ? "win" : "defeat");
    return log.Lines;
}

TEST(BattleSpeed, TheSameSeedGivesTheSameLogAtEverySpeed) {
    const auto normal = PlayLog(5, 1);
    ASSERT_GT(normal.size(), 20u);
    EXPECT_EQ(PlayLog(5, 4), normal);
    EXPECT_EQ(PlayLog(5, 2), normal);
}

// The hit-stop is only shown: with or without it, at every speed, the fight is the same.
TEST(BattleSpeed, TheHitStopLeavesTheLogOfASeedAsItIsAtEverySpeed) {
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(speed);
        const auto with = PlayLog(11, speed, true);
        ASSERT_GT(with.size(), 20u);
        EXPECT_EQ(PlayLog(11, speed, false), with);
    }
}

TEST(BattleSpeed, IsKeptAcrossPausesAndRunsAndDroppedWhenTheBattleIsLeft) {
    BattleFixture fixture;
    fixture.CreateScene(BattleFixture::MakeLevel(0, {{Runtime::Data::LevelNodeType::Event, 1}}));
    auto& battle = BattleManager::Instance();
    EXPECT_EQ(battle.TimeScale(), 1.0f);
    battle.CycleSpeed();
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
    battle.PauseGame();
    battle.SetSpeed(4);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "a change while paused waits for the resume";
    battle.ResumeGame();
    EXPECT_EQ(Engine::Time::TimeScale(), 4.0f);
    battle.CycleSpeed();
    EXPECT_EQ(battle.TimeScale(), 1.0f) << "after the fastest comes the normal pace";
    battle.SetSpeed(2);

    fixture.World.World().Destroy(battle.GetSceneObject());
    fixture.World.Step();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the home screen runs at its normal pace";
    EXPECT_EQ(BattleManager::Instance().TimeScale(), 2.0f) << "the next battle starts at the chosen pace";
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
    EXPECT_THROW(BattleManager::Instance().SetSpeed(0), Engine::InvalidOperationError);
}

}  // namespace
