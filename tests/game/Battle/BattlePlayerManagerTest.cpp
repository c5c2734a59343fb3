/*
 * Tests the probability roll, the copper purse and the reward for a won fight. The roll is checked
 * as a plain function, while the other tests use a started run so that the hero and the player
 * properties exist. They then overwrite the properties they depend on, which keeps the expected
 * numbers independent of the profession.
 */
#include <gtest/gtest.h>

#include "Runtime/Extensions/RoleExtensions.h"
#include "game/Battle/BattleFixture.h"

using namespace BattleTest;
using namespace Runtime::BattleLogic::Managers;
using Runtime::Data::LevelNodeType;
using Runtime::Data::PlayerPropertyEnum;
using Runtime::Data::RolePropertyEnum;
using Runtime::EventDefine::BattleEvent;
using Runtime::Extensions::RoleExtensions;

namespace {

TEST(BattlePlayerManager, IsTriggerSucceedsForRollsBelowTheProbability) {
    // A roll from 1 to 99 succeeds when it is below the probability. So 50 is hit by 1 to 49,
    // which makes 49 hits, and 1 is hit by none, just like 0 or a negative value.
    const std::pair<int, int> cases[] = {{100, 99}, {150, 99}, {0, 0},   {1, 0},
                                         {-5, 0},   {2, 1},    {50, 49}, {99, 98}};
    for (auto [probability, want] : cases) {
        int hits = 0;
        for (int roll = 1; roll <= 99; ++roll) hits += BattlePlayerManager::IsTrigger(probability, roll);
        EXPECT_EQ(hits, want) << "probability " << probability;
    }
    // From here the form that draws its own roll is used. The probabilities 100 and 1 are the two
    // edges where the outcome must not depend on the draw.
    TestWorld world;
    int always = 0, never = 0;
    for (int i = 0; i < 2000; ++i) {
        always += BattlePlayerManager::IsTrigger(100);
        never += BattlePlayerManager::IsTrigger(1);
    }
    EXPECT_EQ(always, 2000) << "the drawn roll is at most 99";
    EXPECT_EQ(never, 0) << "the drawn roll is at least 1";
}

class PlayerManager : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture.CreateScene(
            BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, 900}, {LevelNodeType::Enemy, 900}}));
        fixture.StartRun();
    }
    // Overwrites whatever the profession gave.
    static void Set(PlayerPropertyEnum key, int value) {
        // The manager offers only adding, so the difference is added: with 50 held and 30 wanted,
        // it adds -20. A missing property counts as 0.
        auto& players = BattlePlayerManager::Instance();
        players.AddPlayerProperty(key, value - players.GetProperty(key, 0));
    }
    static int Get(PlayerPropertyEnum key) { return BattlePlayerManager::Instance().GetProperty(key, 0); }

    BattleFixture fixture;
};

TEST_F(PlayerManager, APriceAboveTheCopperHeldIsRefused) {
    auto& players = BattlePlayerManager::Instance();
    Set(PlayerPropertyEnum::Copper, 30);
    EXPECT_FALSE(players.TryCostCopper(31));
    EXPECT_EQ(Get(PlayerPropertyEnum::Copper), 30);
    // A price equal to the purse is accepted and empties it, while a refused price leaves the
    // copper unchanged.
    EXPECT_TRUE(players.TryCostCopper(30));
    EXPECT_EQ(Get(PlayerPropertyEnum::Copper), 0);
    EXPECT_FALSE(players.TryCostCopper(1));
    EXPECT_EQ(Get(PlayerPropertyEnum::Copper), 0);
}

TEST_F(PlayerManager, AWonFightPaysCopperAndLevelsTheHeroUp) {
    Set(PlayerPropertyEnum::Copper, 7);
    Set(PlayerPropertyEnum::CopperAdd, 10);
    Set(PlayerPropertyEnum::HpAdd, 5);
    Set(PlayerPropertyEnum::AtkAdd, 2);
    auto& hero = fixture.Hero();
    RoleExtensions::SetOriginProperty(hero, RolePropertyEnum::Hp, 60);
    RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Hp, 40);
    RoleExtensions::SetOriginProperty(hero, RolePropertyEnum::Atk, 12);
    RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Atk, 15);

    // Sends the reward message directly instead of playing the fight. The checks follow without a
    // step, so the message must be handled before the send returns.
    BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::Upgrade);

    EXPECT_EQ(Get(PlayerPropertyEnum::Copper), 17);
    // Health gains 5 on both values, 40 to 45 and 60 to 65, so the wound of 20 remains.
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Hp), 45);
    EXPECT_EQ(RoleExtensions::GetOriginProperty(hero, RolePropertyEnum::Hp), 65);
    // Attack is treated differently: the base rises from 12 to 14 and the current value is set to
    // it, so the 15 held before is dropped and not raised to 17.
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Atk), 14);
    EXPECT_EQ(RoleExtensions::GetOriginProperty(hero, RolePropertyEnum::Atk), 14);
}

}  // namespace
