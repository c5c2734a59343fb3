#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AutoPlay/PlayerPolicy.h"

namespace {

using Runtime::AutoPlay::PlayerPolicy;
using Rarity = Runtime::Data::Skills::SkillRarity;
using Style = PlayerPolicy::Style;

TEST(PlayerPolicyTest, TheSameSeedMakesTheSameChoices) {
    const std::vector<PlayerPolicy::Choice> choices = {{true, 50, 1, 0}, {true, 50, 1, 0}, {true, 100, 0, 0}};
    const std::vector<PlayerPolicy::Offer> offers = {{Rarity::Blue, 20}, {Rarity::Blue, 20}};
    auto play = [&](std::uint64_t seed) {
        PlayerPolicy policy(seed);
        std::vector<int> picks;
        for (int i = 0; i < 50; ++i) {
            picks.push_back(policy.PickChoice(choices));
            picks.push_back(policy.PickOffer(offers, 100));
            picks.push_back(policy.WatchVideo());
        }
        return picks;
    };
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

TEST(PlayerPolicyTest, BuysTheBestRarityForItsPriceAmongWhatItCanPay) {
    PlayerPolicy policy(1);
    const std::vector<PlayerPolicy::Offer> offers = {
        {Rarity::White, 10}, {Rarity::Red, 40}, {Rarity::Yellow, 15}, {Rarity::Red, 20, true}};
    EXPECT_EQ(policy.PickOffer(offers, 100), 2) << "3000/15 beats 1000/10 and 4000/40; the sold one is out";
    EXPECT_EQ(policy.PickOffer(offers, 12), 0);
    EXPECT_EQ(policy.PickOffer(offers, 10), 0) << "priced exactly at its copper";
    EXPECT_EQ(policy.PickOffer(offers, 9), PlayerPolicy::NoPick);
    EXPECT_EQ(PlayerPolicy(1, Style::Idle).PickOffer(offers, 100), PlayerPolicy::NoPick);
}

TEST(PlayerPolicyTest, TakesOnlyChoicesItCanPayAndMostlyTheBestOdds) {
    const std::vector<PlayerPolicy::Choice> choices = {
        {false, 100, 3, 1}, {true, 30, 1, 0}, {true, 90, 1, 1}, {true, 100, 0, 0}};
    PlayerPolicy policy(5);
    int best = 0;
    for (int i = 0; i < 200; ++i) {
        const int pick = policy.PickChoice(choices);
        ASSERT_NE(pick, 0) << "never a masked choice";
        ASSERT_NE(pick, PlayerPolicy::NoPick);
        best += pick == 2;
    }
    EXPECT_GT(best, 150) << "90 % for one cost beats 30 % for none, but it explores now and then";
    EXPECT_EQ(PlayerPolicy(5, Style::Idle).PickChoice(choices), 1)
        << "the idle bot takes the first it can pay";
    EXPECT_EQ(policy.PickChoice({{false, 100, 1, 0}}), PlayerPolicy::NoPick);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(policy.PickChoice({{false, 100, 2, 1}, {true, 100, 0, 0}}), 1)
            << "the way out that gives nothing, when it is the only one payable";
}

TEST(PlayerPolicyTest, BuysTheCheapestUpgradeItCanPay) {
    PlayerPolicy policy(3);
    EXPECT_EQ(policy.PickUpgrade({{30}, {25}, {-1}, {40}}, 100), 1) << "-1: a line that cannot be bought";
    EXPECT_EQ(policy.PickUpgrade({{30}, {25}}, 20), PlayerPolicy::NoPick);
    EXPECT_EQ(policy.PickUpgrade({{30}, {25}}, 25), 1) << "priced exactly at its coins";
    EXPECT_EQ(PlayerPolicy(3, Style::Idle).PickUpgrade({{30}}, 100), PlayerPolicy::NoPick);
}

}  // namespace
