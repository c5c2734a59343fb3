#include <gtest/gtest.h>

#include "Runtime/BattleLogic/ActionMachine/RoleBattleActions.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "game/Battle/BattleFixture.h"

using namespace BattleTest;
using Runtime::BattleLogic::ActionMachine::RoleBattleActions;
using Runtime::Data::LevelNodeType;
using Runtime::Data::RolePropertyEnum;
using Runtime::Data::ShowValueTypeEnum;
using Runtime::Extensions::RoleExtensions;

namespace {

struct CritCase {
    int atk, rate, critDamage;
    int normal, critical, crits;  // damage of each kind and the number of critical rolls of 99
};

// Every roll from 1 to 99: a rate r gives r - 1 critical hits, each atk x damage / 100.
TEST(RoleBattleActions, CriticalHitsFollowTheRollOverAllNinetyNineValues) {
    const CritCase cases[] = {
        {15, 0, 150, 15, 0, 0},     {15, 1, 150, 15, 0, 0},    {15, 100, 150, 15, 22, 99},
        {15, 150, 150, 15, 22, 99}, {15, 50, 150, 15, 22, 49}, {15, 2, 200, 15, 30, 1},
        {15, 100, 0, 15, 0, 99},    {7, 30, 99, 7, 6, 29},  // truncated toward zero
    };
    BattleFixture fixture;
    fixture.CreateScene(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, 900}}));
    fixture.StartRun();
    auto& hero = fixture.Hero();
    for (const CritCase& c : cases) {
        RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Atk, c.atk);
        RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::CriticalStrikeRate, c.rate);
        RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::CriticalStrikeDamage, c.critDamage);
        int crits = 0;
        for (int roll = 1; roll <= 99; ++roll) {
            ShowValueTypeEnum type{};
            const int damage = RoleBattleActions::GetRoleDamage(hero, type, roll);
            const bool critical = type == ShowValueTypeEnum::CriticalDamage;
            crits += critical;
            EXPECT_EQ(critical, roll < c.rate) << "rate " << c.rate << " roll " << roll;
            EXPECT_EQ(damage, critical ? c.critical : c.normal) << "rate " << c.rate << " roll " << roll;
        }
        EXPECT_EQ(crits, c.crits) << "rate " << c.rate;
    }

    // The drawn roll is 1..99, both ends included: rate 100 always hits critically and rate 1
    // never; rate 2 does on a roll of 1 and rate 99 misses on one of 99, each about one in 99.
    const struct {
        int rate, least, most;
    } draws[] = {{1, 0, 0}, {2, 1, 100}, {99, 1900, 1999}, {100, 2000, 2000}};
    for (const auto& d : draws) {
        RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::CriticalStrikeRate, d.rate);
        int crits = 0;
        for (int i = 0; i < 2000; ++i) {
            ShowValueTypeEnum type{};
            RoleBattleActions::GetRoleDamage(hero, type);
            crits += type == ShowValueTypeEnum::CriticalDamage;
        }
        EXPECT_GE(crits, d.least) << "rate " << d.rate;
        EXPECT_LE(crits, d.most) << "rate " << d.rate;
    }
}

}  // namespace
