/*
 * Plays whole battles in simulated game time and checks which messages are sent, in what order and
 * how many seconds apart. Start builds the scene, registers one enemy of known life and attack and
 * begins the run; the tests then step the world until a wanted beat is recorded and read the beats
 * back through At and Index. Some tests change the fight while a message is being sent, from a
 * RecordEvent subscriber or the recorder's OnBeat. The last two tests cover the editor's time
 * scale setter and a run with the shipped data.
 */
#include <gtest/gtest.h>

#include <map>

#include "Runtime/Data/CheatingConfig.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/Battle/BattleFixture.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

using namespace BattleTest;
using namespace Runtime::BattleLogic::Managers;
using Runtime::Data::LevelNodeType;
using Runtime::Data::RolePropertyEnum;
using Runtime::EventDefine::BattleEvent;
using Runtime::Extensions::RoleExtensions;
using TurnType = TurnManager::TurnType;

namespace {

// A delay of d runs in the first frame after d has passed: up to one frame late.
constexpr double Frame = 1.5 / 60;
constexpr int TestEnemy = 900;
// Preparation 0.2 s, attack 0.5 + 0.2 + 0.625 + 0.5 s, finish 0.2 s.
constexpr double ActionSeconds = 2.225;

class FightFlow : public ::testing::Test {
  protected:
    // CreateScene comes first because it creates the RoleManager that takes the config. The config
    // has to be in place before the run reaches its enemy node, and the hero is only touched once
    // the run has started.
    void Start(const Runtime::Data::LevelData& level, int enemyHp, int enemyAtk) {
        fixture.CreateScene(level);
        RoleManager::Instance().AddEnemyData(BattleFixture::MakeEnemy(TestEnemy, enemyHp, enemyAtk));
        fixture.StartRun();
        // No critical hits, so every hit is the attack value.
        RoleExtensions::SetOriginProperty(fixture.Hero(), RolePropertyEnum::CriticalStrikeRate, 0);
    }
    // A missing beat throws and so fails the test with the beat's name. Beats is a growing vector,
    // so the tests read the returned beat before they step the world again.
    const Beat& At(const std::string& what, std::size_t from = 0) {
        const Beat* beat = fixture.Record->Find(what, from);
        if (!beat)
            throw std::runtime_error("no beat " + what);
        return *beat;
    }
    // Returns the size of Beats when nothing is found, so comparing with the size proves absence.
    // The search includes from itself, hence the + 1 where a later beat is wanted.
    std::size_t Index(const std::string& what, std::size_t from = 0) {
        return fixture.Record->IndexOf(what, from);
    }

    BattleFixture fixture;
};

// The whole message list is compared, so an extra, missing or swapped message fails as well as a
// late one.
TEST_F(FightFlow, AFightPlaysToItsEndOnTheBeatOfTheTurnMachine) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}, {LevelNodeType::Enemy, TestEnemy}}),
          30, 5);
    // With the shop left open the run waits there, and no beat of the second fight gets into the
    // list.
    fixture.Record->CloseShop = false;
    const double init = fixture.Now();
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Out.ShowSkill"); }, 60 * 60));

    // Hero hits 13 a turn: 30 hit points fall in the third turn, during the hero's action.
    const std::vector<std::string> expected = {
        "Out.Init",   "Out.UpdateRole", "Turn.EnterRequest", "TurnAmount",  "Turn.Player",
        "Turn.Next",  "Turn.Enemy",     "Turn.Next",         "TurnAmount",  "Turn.Player",
        "Turn.Next",  "Turn.Enemy",     "Turn.Next",         "TurnAmount",  "Turn.Player",
        "Dead.Enemy", "Turn.Win",       "Out.LayerAdd",      "Out.Upgrade", "Out.ShowSkill"};
    EXPECT_EQ(fixture.Record->Names(), expected);

    const Beat& enter = At("Turn.EnterRequest");
    EXPECT_NEAR(enter.At - init, 3.0, Frame);
    const Beat& banner = At("TurnAmount");
    EXPECT_EQ(banner.Value, 1);
    // Two delays follow each other and each can be up to a frame late, so the allowance is
    // doubled; the action below chains more steps and gets three.
    EXPECT_NEAR(banner.At - enter.At, 1.0 + 0.3, 2 * Frame) << "run-in, then 300 ms";
    const Beat& player = At("Turn.Player");
    EXPECT_NEAR(player.At - banner.At, 0.3, Frame);
    const Beat& heroDone = At("Turn.Next");
    EXPECT_NEAR(heroDone.At - player.At, ActionSeconds, 3 * Frame);
    EXPECT_NEAR(At("Turn.Enemy").At, heroDone.At, 1e-9) << "the enemy acts at once";
    // The banner counts rounds: it rises only after the hero and the enemy have both acted.
    const std::size_t second = Index("TurnAmount", Index("TurnAmount") + 1);
    EXPECT_EQ(fixture.Record->Beats[second].Value, 2);

    // Won during the hero's action: Finish and Win at once, no Next from the broken-off action.
    const Beat& death = At("Dead.Enemy");
    EXPECT_NEAR(At("Turn.Win").At, death.At, 1e-9);
    EXPECT_NEAR(At("Out.LayerAdd").At - death.At, 1.5, Frame);
    EXPECT_NEAR(At("Out.ShowSkill").At - death.At, 3.0, Frame);
    EXPECT_EQ(TurnManager::Instance().CurrentTurnType(), TurnType::None);
    EXPECT_EQ(BattleManager::Instance().CurrentLayer(), 1);
    // The third hit takes 13 from the 4 points left (30, 17, 4); the life stops at 0 instead of
    // going to -9.
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(fixture.Enemy(), RolePropertyEnum::Hp), 0);
}

TEST_F(FightFlow, TheHerosDeathIsAnnouncedAsDefeatTwoSecondsLater) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}}), 1000, 1000);
    ASSERT_TRUE(fixture.PlayToEnd());
    const Beat& death = At("Dead.Hero");
    EXPECT_EQ(TurnManager::Instance().CurrentTurnType(), TurnType::Finish);
    const Beat& defeat = At("Turn.Defeat");
    EXPECT_NEAR(defeat.At - death.At, 2.0, Frame);
    // Level 0 lost at layer 0 pays the level's base reward.
    EXPECT_EQ(At("Out.Defeat").Value, 5);
    EXPECT_EQ(At("Summary.Defeat").Value, 5);
    // The recorder hears Turn.Defeat before the battle managers do, so the Out.Defeat sent in
    // answer lands directly behind it.
    EXPECT_EQ(Index("Out.Defeat"), Index("Turn.Defeat") + 1) << "sent from inside the Defeat dispatch";
    fixture.World.StepSeconds(5);
    EXPECT_EQ(TurnManager::Instance().CurrentTurnType(), TurnType::Finish) << "stays until the scene is left";
}

// Kills the enemy when the hero regenerates, as an end-of-action buff would.
struct FinishingBlow {
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    // Reacts to the record written when life is regenerated. The flag is set before the blow
    // because Injured may send records while this handler is still running; it also limits the
    // blow to one fight. 1000 damage is lethal for the enemies of 500 points used here.
    void OnRecord(const BattleEvent::BattleInEvent::RecordEvent& m) {
        if (m.RecordName != "生命恢复" || done)
            return;
        done = true;
        int really = 0;
        RoleManager::Instance().Enemy()->Injured(1000, really, "test",
                                                 Runtime::Data::ShowValueTypeEnum::Damage);
    }
    bool done = false;
    Engine::Lifetime lifetime;
};

// The enemy dies in the last step of the hero's action, so Turn.Win goes out first and the action
// still sends its Next. That Next opens a second turn in a fight already won, until the delayed
// reset sets the turn type to None.
TEST_F(FightFlow, ARoleKilledInAFinishingStepLetsThatActionSendNext) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}, {LevelNodeType::Enemy, TestEnemy}}),
          500, 1);
    fixture.Record->CloseShop = false;
    FinishingBlow blow;
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<BattleEvent::BattleInEvent::RecordEvent>(blow, &FinishingBlow::OnRecord);
    // Out.UpdateRole comes before Turn.EnterRequest, so the life is lowered before the hero's
    // first action. At full life nothing would be regenerated and the blow would not fall.
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Out.UpdateRole"); }));
    // Below full life, so the hero's Finish step heals.
    RoleExtensions::SetCurrentProperty(fixture.Hero(), RolePropertyEnum::Hp, 100);
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Out.ShowSkill"); }, 60 * 60));

    const std::vector<std::string> names = fixture.Record->Names();
    const std::size_t death = Index("Dead.Enemy");
    ASSERT_LT(death, names.size()) << "the finishing blow kills the enemy";
    const std::vector<std::string> after(names.begin() + static_cast<long>(death), names.end());
    EXPECT_EQ(after,
              (std::vector<std::string>{"Dead.Enemy", "Turn.Win", "Turn.Next", "TurnAmount", "Turn.Player",
                                        "Out.LayerAdd", "Out.Upgrade", "Out.ShowSkill"}));
    EXPECT_EQ(At("TurnAmount", death).Value, 2) << "Finish goes to Start on Next";
    EXPECT_NEAR(At("Turn.Player", death).At - At("TurnAmount", death).At, 0.3, Frame);
    EXPECT_EQ(TurnManager::Instance().CurrentTurnType(), TurnType::None) << "the 3000 ms step still resets";
    fixture.World.StepSeconds(3);
    // Dead.Enemy, Turn.Win and Turn.Next stand at death, death + 1 and death + 2, so the search
    // begins behind the one Next that is expected.
    EXPECT_EQ(fixture.Record->IndexOf("Turn.Next", death + 3), fixture.Record->Beats.size())
        << "the hero's action in the over fight stops at once";
}

// CloseShop keeps its default, so the run goes on to the second fight. The action stopped in the
// fight already won must leave nothing behind that would also stop the hero's action in the next
// one.
TEST_F(FightFlow, AfterAFightWonInAFinishingStepTheHeroActsInTheNextFight) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}, {LevelNodeType::Enemy, TestEnemy}}),
          500, 1);
    FinishingBlow blow;
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<BattleEvent::BattleInEvent::RecordEvent>(blow, &FinishingBlow::OnRecord);
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Out.UpdateRole"); }));
    RoleExtensions::SetCurrentProperty(fixture.Hero(), RolePropertyEnum::Hp, 100);
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Dead.Enemy"); }, 60 * 60));

    const std::size_t death = Index("Dead.Enemy");
    ASSERT_TRUE(
        fixture.World.StepUntil([&] { return fixture.Record->Find("Turn.EnterRequest", death); }, 60 * 60));
    const std::size_t enter = Index("Turn.EnterRequest", death);
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Turn.Enemy", enter); }, 60 * 60))
        << "the hero's action ends and hands the turn to the enemy";
    // A missing Turn.Player would give the size of the list, so this also fails when the hero got
    // no turn in the second fight.
    EXPECT_LT(Index("Turn.Player", enter), Index("Turn.Next", enter));
}

// Each death could announce a win and add a layer of its own, so the messages are counted instead
// of only looked for.
TEST_F(FightFlow, TwoLethalBuffsAtOneStepEndTheFightOnce) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}, {LevelNodeType::Enemy, TestEnemy}}),
          500, 1);
    // A second fight would add its own death and win to the counts, so the run is held at the
    // shop.
    fixture.Record->CloseShop = false;
    constexpr int Poison = 1, Bleeding = 3;
    // The recorder gets Turn.Enemy ahead of the battle managers, so the life and both buffs are in
    // place before the enemy's action begins.
    fixture.Record->OnBeat = [&](const Beat& beat) {
        if (beat.What != "Turn.Enemy")
            return;
        // Both work at the start of the enemy's action; either one alone is lethal.
        RoleExtensions::SetCurrentProperty(fixture.Enemy(), RolePropertyEnum::Hp, 5);
        BuffManager::Instance().AddBuff(Poison, 10, fixture.Enemy());
        BuffManager::Instance().AddBuff(Bleeding, 10, fixture.Enemy());
    };
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Out.ShowSkill"); }, 60 * 60));
    fixture.World.StepSeconds(2);
    std::map<std::string, int> count;
    for (auto& name : fixture.Record->Names()) ++count[name];
    EXPECT_EQ(count["Dead.Enemy"], 1);
    EXPECT_EQ(count["Turn.Win"], 1);
    EXPECT_EQ(count["Out.LayerAdd"], 1);
    EXPECT_EQ(count["Out.Upgrade"], 1);
    EXPECT_EQ(count["Out.ShowSkill"], 1);
    EXPECT_EQ(BattleManager::Instance().CurrentLayer(), 1);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(fixture.Enemy(), RolePropertyEnum::Hp), 0);
}

// Neither side can hurt the other: fatigue from its turn on, more every turn, still ends the fight.
TEST_F(FightFlow, AFightNeitherSideCanWinEndsInFatigue) {
    LogLines log;
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}, {LevelNodeType::Enemy, TestEnemy}}),
          100, 0);
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Out.UpdateRole"); }));
    RoleExtensions::SetCurrentProperty(fixture.Hero(), RolePropertyEnum::Atk, 0);
    ASSERT_TRUE(fixture.World.StepUntil(
        [&] { return fixture.Record->Find("Turn.Win") || fixture.Record->Find("Turn.Defeat"); }, 60 * 60 * 10));
    const int turns = TurnManager::Instance().CurrentTurnCount();
    EXPECT_GE(turns, TurnManager::FatigueTurn);
    // After 100 / FatiguePercentPerTurn turns the fatigue has reached a whole life, so a fight
    // still open then would mean that it does not add up.
    EXPECT_LT(turns, TurnManager::FatigueTurn + 100 / TurnManager::FatiguePercentPerTurn);
    std::size_t heroTired = 0, enemyTired = 0;
    // Each match adds 1. The prefixes name the hero as 我 and the enemy as 敌人 and stop before the
    // amount, which is not compared.
    for (const auto& line : log.Lines) {
        heroTired += line.starts_with("我因久战力竭受到了");
        enemyTired += line.starts_with("敌人因久战力竭受到了");
    }
    EXPECT_GT(heroTired, 0u);
    EXPECT_GT(enemyTired, 0u);
    EXPECT_EQ(TurnManager::FatigueDamage(TurnManager::FatigueTurn - 1, 200), 0) << "no fatigue before its turn";
    EXPECT_EQ(TurnManager::FatigueDamage(TurnManager::FatigueTurn + 1, 200), 20);
}

TEST_F(FightFlow, AThreeNodeLevelIsWonWithTheRewardOfTheLayerReached) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy},
                                       {LevelNodeType::Event, 1},
                                       {LevelNodeType::Enemy, TestEnemy}}),
          10, 1);
    std::vector<int> layers;
    // The recorder runs before BattleManager has counted the layer, which is why the last value
    // read is 2 and the final layer 3.
    fixture.Record->OnBeat = [&](const Beat& beat) {
        if (beat.What == "Out.LayerAdd")
            layers.push_back(BattleManager::Instance().CurrentLayer());
    };
    ASSERT_TRUE(fixture.PlayToEnd());
    EXPECT_EQ(layers, (std::vector<int>{0, 1, 2})) << "the layer before each LayerAdd";
    EXPECT_EQ(BattleManager::Instance().CurrentLayer(), 3);
    std::size_t upgrades = 0;
    for (auto& name : fixture.Record->Names()) upgrades += name == "Out.Upgrade";
    // The event node sends no Upgrade, so of the three nodes only the first fight does.
    EXPECT_EQ(upgrades, 1u) << "no Upgrade after the last fight";
    // The shipped level 0 pays 5 and 3 a layer passed.
    EXPECT_EQ(At("Out.Win").Value, 14);
    // 5 + 3 x 3 = 14: the event node counts as a layer passed too.
    EXPECT_EQ(At("Summary.Win").Value, 14);
    const std::size_t lastDeath = Index("Dead.Enemy", Index("Dead.Enemy") + 1);
    EXPECT_NEAR(At("Out.Win").At - fixture.Record->Beats[lastDeath].At, 1.5, Frame);
    // Out.Win came 1.5 s after the death and a shop would come at 3.0 s, so 4 s more are well past
    // it.
    fixture.World.StepSeconds(4);
    EXPECT_FALSE(fixture.Record->Find("Out.ShowSkill", lastDeath)) << "no shop after the level's last fight";
    EXPECT_EQ(TurnManager::Instance().CurrentTurnType(), TurnType::None) << "the 3000 ms step still resets";
    EXPECT_EQ(fixture.Record->IndexOf("Out.Win", fixture.Record->IndexOf("Out.Win") + 1),
              fixture.Record->Beats.size())
        << "won once";
}

// The battle is paused at two kinds of waiting: between the banner and the hero's turn, where a
// delayed action is pending, and inside the hero's action, where its routines wait. The 5 s
// stepped in each pause are longer than either wait, so a step that ignored the pause would be
// recorded.
TEST_F(FightFlow, PausingHaltsEveryDelayedStepAndRoutine) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}}), 500, 1);
    auto& battle = BattleManager::Instance();
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("TurnAmount"); }));
    battle.PauseGame();
    EXPECT_FALSE(battle.IsPlaying());
    std::size_t seen = fixture.Record->Beats.size();
    fixture.World.StepSeconds(5);
    EXPECT_EQ(fixture.Record->Beats.size(), seen) << "the 300 ms step waits";
    battle.ResumeGame();
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Turn.Player"); }));
    EXPECT_NEAR(At("Turn.Player").At - At("TurnAmount").At, 0.3, Frame) << "game time stood still";

    battle.PauseGame();
    seen = fixture.Record->Beats.size();
    fixture.World.StepSeconds(5);
    EXPECT_EQ(fixture.Record->Beats.size(), seen) << "the hero's step routines wait";
    battle.ResumeGame();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(fixture.World.StepUntil([&] { return fixture.Record->Find("Turn.Next"); }));
    EXPECT_NEAR(At("Turn.Next").At - At("Turn.Player").At, ActionSeconds, 3 * Frame);
}

// The time scale belongs to the process, not to the battle; left at 0 it would hold up the scene
// that comes next.
TEST_F(FightFlow, LeavingThePausedBattleRestoresTheTimeScale) {
    Start(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}}), 500, 1);
    BattleManager::Instance().PauseGame();
    fixture.World.World().Destroy(BattleManager::Instance().GetSceneObject());
    fixture.World.Step();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST(BattleManagerEditor, PublishesTheTimeScaleAndASetterOfItOnlyInTheEditor) {
    using Runtime::Data::CheatingConfig;
    // The action is static and outlives a battle, so one set by an earlier test is cleared before
    // checking that none is published.
    CheatingConfig::ChangeTimeAction = nullptr;
    {
        BattleFixture fixture;
        fixture.CreateScene(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}}));
        EXPECT_FALSE(CheatingConfig::ChangeTimeAction) << "a device build publishes nothing";
    }
    BattleFixture fixture;  // its world resets the process state, the editor switch too
    // Has to come before CreateScene, because the manager publishes the scale and the setter when
    // it is created.
    Engine::Application::SetEditor(true);
    fixture.CreateScene(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}}));
    EXPECT_EQ(CheatingConfig::TimeScale, 1.0f);
    ASSERT_TRUE(CheatingConfig::ChangeTimeAction);
    CheatingConfig::ChangeTimeAction(2.5f);
    EXPECT_EQ(Engine::Time::TimeScale(), 2.5f);
    EXPECT_EQ(CheatingConfig::TimeScale, 2.5f);
    // Resuming puts back the scale that the manager holds. Had the action changed only the
    // engine's scale, it would fall back to 1.0 here.
    BattleManager::Instance().PauseGame();
    BattleManager::Instance().ResumeGame();
    EXPECT_EQ(Engine::Time::TimeScale(), 2.5f) << "the manager's own time scale was set";
}

// Either outcome is accepted, so the test does not depend on the balance of the shipped enemies. A
// win must mean that every node was passed, a defeat that fewer were and the hero is dead.
TEST(ShippedLevel, PlaysHeadlessFromInitToItsEndWithTheShippedEnemies) {
    BattleFixture fixture(11);
    const auto& levels = Runtime::GameLogic::Managers::LevelManager::Instance().Levels();
    const Runtime::Data::LevelData level = levels.At(0);
    fixture.CreateScene(level);
    fixture.StartRun();
    ASSERT_TRUE(fixture.PlayToEnd());
    const int layer = BattleManager::Instance().CurrentLayer();
    if (fixture.Record->Find("Out.Win")) {
        EXPECT_EQ(layer, static_cast<int>(level.levelNodes.size()));
    } else {
        EXPECT_LT(layer, static_cast<int>(level.levelNodes.size()));
        EXPECT_TRUE(RoleExtensions::IsDead(fixture.Hero()));
    }
    EXPECT_FALSE(fixture.World.Logged(Engine::LogType::Exception, ""));
    EXPECT_FALSE(fixture.World.Logged(Engine::LogType::Error, ""));
}

}  // namespace
