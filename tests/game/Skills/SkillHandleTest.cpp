/*
 * Checks how skills and their effects change two fighters, from the size of one effect to the life
 * of the handles a fight builds. Some tests run a single effect node directly on an owner; the
 * others learn skills, begin the fight and then set off a trigger through the skill manager, a hit
 * or a cure. Skills have to be learned before the fight begins, because that is when their handles
 * are built. Many effects raise attack, a number that can be compared before and after. The
 * managers are shared instances, so cases in a loop reset what they depend on or measure
 * differences.
 */
#include <gtest/gtest.h>

#include "Runtime/Data/Skills/SkillEffectNode.h"
#include "Runtime/Data/Skills/SkillHandle.h"
#include "game/Skills/SkillTestKit.h"

using namespace SkillTest;

namespace {

// Adds readings of the skill labels and of attack to the shared battle fixture.
class SkillHandles : public SkillBattle {
  protected:
    // Meant to be compared before and after an action, since labels spawned earlier are in the
    // count as well.
    std::size_t SkillLabels() const {
        return EffectManager::Instance().SkillTemplate()->RecentSpawns().size();
    }
    // Needs at least one spawned label, because taking the back of an empty list is undefined.
    std::string LastSkillLabel() const {
        return EffectManager::Instance().SkillTemplate()->RecentSpawns().back()->TextBefore();
    }
    static int Atk(const Role& role) {
        return RoleExtensions::GetCurrentProperty(role, RolePropertyEnum::Atk);
    }
};

// Percentages drop the fraction: 150 % of 15 is 22.5 and gives 22, 50 % of 41 gives 20, 10 % of 95
// gives 9.
TEST_F(SkillHandles, EffectAmountsFollowTheirValueTypeAndTruncate) {
    struct Case {
        SkillValueType type;
        int value, triggerValue, want;
    };
    const Case cases[] = {
        {SkillValueType::Fix, 7, 0, 7},
        {SkillValueType::AtkPercent, 150, 0, 22},       // Atk 15
        {SkillValueType::CurrentHpPercent, 50, 0, 20},  // Hp 41 of 95
        {SkillValueType::MaxHpPercent, 10, 0, 9},       // origin Hp 95
        {SkillValueType::ValuePercent, 50, 9, 4},       // half of 9 lost
        {static_cast<SkillValueType>(9), 10, 0, 9},     // unknown types read the maximum
    };
    Role& hero = Hero();
    for (const Case& c : cases) {
        // Set afresh for each case, because the effect of the case before has raised the enemy's
        // attack. The two attacks differ on purpose: 150 % of the enemy's 5 would give 7 instead
        // of 22, so the result shows that the owner's figures are the ones read.
        SetHp(hero, 41, 95);
        RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Atk, 15);
        RoleExtensions::SetCurrentProperty(Enemy(), RolePropertyEnum::Atk, 5);
        // The amount is read off the opponent's attack, which the effect raises.
        Runtime::Data::Skills::SkillEffectNode node(
            "n", Effect(SkillValueTarget::Atk, Target::Other, c.type, c.value));
        EXPECT_TRUE(node.Work(c.triggerValue, hero));
        EXPECT_EQ(Atk(Enemy()) - 5, c.want) << static_cast<int>(c.type);
        EXPECT_EQ(Atk(hero), 15) << "the owner is not the target";
    }
}

// A drain heals its owner by the hit points the target really lost: not what a shield took, not
// more than the target had, not past the owner's maximum.
TEST_F(SkillHandles, ADrainHealsItsOwnerByWhatTheTargetReallyLost) {
    // Each layer takes 4 points off a blow before it lands. With one layer a drain of 10 costs the
    // target only 6, from 30 to 24, and the owner rises by those 6, from 50 to 56.
    constexpr int Shield = 950;
    BuffManager::Instance().AddBuffData(
        Buff(Shield, BuffEffect::Replace, 4, BuffReduceStyle::Clear, BuffStep::PreInjured, true));
    struct Case {
        int ownerHp, targetHp, shieldLayers, wantOwner, wantTarget;
    };
    const Case cases[] = {
        {50, 30, 0, 60, 20},   // drains 10
        {95, 30, 0, 100, 20},  // the heal stops at the owner's maximum
        {50, 30, 1, 56, 24},   // the shield takes 4 of the 10
        {0, 30, 0, 0, 30},     // a dead owner's fight is over: no one is hurt or healed
        {50, 4, 0, 54, 0},     // only the 4 it had; the blow that ends the fight still heals
    };
    for (const Case& c : cases) {
        // Owner and target hit points in one number: 95 and 30 show as 95030 in a failure.
        SCOPED_TRACE(c.ownerHp * 1000 + c.targetHp);
        SetHp(Hero(), c.ownerHp, 100);
        SetHp(Enemy(), c.targetHp, 100);
        // Without this, shield layers left from an earlier case could soak up part of the next
        // drain.
        BuffManager::Instance().ClearBuffs();
        if (c.shieldLayers)
            BuffManager::Instance().AddBuff(Shield, c.shieldLayers, Enemy());
        Runtime::Data::Skills::SkillEffectNode node(
            "n", Effect(SkillValueTarget::Drain, Target::Other, SkillValueType::Fix, 10));
        // True even for the dead owner, where nothing moves, so the return value does not tell
        // whether hit points changed.
        EXPECT_TRUE(node.Work(0, Hero()));
        EXPECT_EQ(Hp(Hero()), c.wantOwner);
        EXPECT_EQ(Hp(Enemy()), c.wantTarget);
    }
}

// Layer amounts are the layers held times the effect's value; the strength of the buff itself does
// not enter. For the hero, the enemy's 3 + 2 debuff layers times 2 give 10, and its own 4 shield
// layers times 3 give 12. For the enemy, the hero's single debuff layer gives 2 and its own 7
// shield layers give 21.
TEST_F(SkillHandles, LayerAndCopperAmountsCountWhatTheOwnerAndItsOpponentHoldNow) {
    auto& buffs = BuffManager::Instance();
    buffs.AddBuffData(Buff(801, BuffEffect::Damage, 3, BuffReduceStyle::MinusOne, BuffStep::Preparation, true,
                           BuffType::Debuff));
    buffs.AddBuffData(Buff(802, BuffEffect::Damage, 4, BuffReduceStyle::Clear, BuffStep::Preparation, true,
                           BuffType::Debuff));
    buffs.AddBuffData(
        Buff(803, BuffEffect::Replace, 10, BuffReduceStyle::MinusOne, BuffStep::Preparation, true));
    buffs.AddBuffData(Buff(804, BuffEffect::Cure, 4, BuffReduceStyle::Halve, BuffStep::End, true));
    buffs.AddBuff(801, 3, Enemy());
    buffs.AddBuff(802, 2, Enemy());
    buffs.AddBuff(803, 7, Enemy());  // the opponent's shield is not the owner's
    buffs.AddBuff(803, 4, Hero());
    buffs.AddBuff(804, 5, Hero());  // a heal over time is no shield
    buffs.AddBuff(801, 1, Hero());  // the owner's own debuff is not the opponent's
    auto& players = BattlePlayerManager::Instance();
    // The call adds to what is held, so the difference brings the copper to exactly 43 whatever
    // the player had before.
    players.AddPlayerProperty(Runtime::Data::PlayerPropertyEnum::Copper,
                              43 - players.GetProperty(Runtime::Data::PlayerPropertyEnum::Copper, 0));

    struct Case {
        bool heroOwns;
        SkillValueType type;
        int value, want;
    };
    const Case cases[] = {
        {true, SkillValueType::OtherDebuffLayers, 2, 10}, {false, SkillValueType::OtherDebuffLayers, 2, 2},
        {true, SkillValueType::SelfShieldLayers, 3, 12},  {false, SkillValueType::SelfShieldLayers, 3, 21},
        {true, SkillValueType::CopperPercent, 25, 10},  // a quarter of 43, truncated
        {false, SkillValueType::CopperPercent, 25, 0},  // an enemy holds no copper
    };
    for (const Case& c : cases) {
        Role& owner = c.heroOwns ? Hero() : Enemy();
        // The effect targets its owner here, so the owner's attack is the one put back to 5 before
        // each case.
        RoleExtensions::SetCurrentProperty(owner, RolePropertyEnum::Atk, 5);
        Runtime::Data::Skills::SkillEffectNode node(
            "n", Effect(SkillValueTarget::Atk, Target::Self, c.type, c.value));
        // An amount of zero counts as not worked, which is what the enemy without copper gets.
        EXPECT_EQ(node.Work(0, owner), c.want > 0);
        EXPECT_EQ(Atk(owner) - 5, c.want) << static_cast<int>(c.type) << (c.heroOwns ? " hero" : " enemy");
    }
}

// The trigger's value is the surplus of the heal, and the skill adds all of it to attack. At 90 of
// 100 a cure of 25 fills 10 and leaves 15; a cure of 10 fits exactly and leaves nothing.
TEST_F(SkillHandles, OverCureFiresWithThePartOfAHealThatFoundNoWound) {
    Learn(Hero(), Skill(901, ESkillTrigger::OverCure, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::ValuePercent, 100)}));
    RoleExtensions::SetCurrentProperty(Hero(), RolePropertyEnum::Atk, 10);
    BeginFight();
    struct Case {
        int hp, cure, atkGain;
    };
    const Case cases[] = {{90, 25, 15}, {90, 10, 0}, {100, 8, 8}, {95, 3, 0}};
    for (const Case& c : cases) {
        SetHp(Hero(), c.hp, 100);
        // Attack is not reset between cases and keeps growing, so only the gain of this heal is
        // compared.
        const int atk = Atk(Hero());
        int really = 0;
        Hero().Cure(c.cure, really, "test");
        EXPECT_EQ(Atk(Hero()) - atk, c.atkGain) << c.hp << " healed by " << c.cure;
        EXPECT_EQ(Hp(Hero()), std::min(100, c.hp + c.cure));
    }
}

// The level multiplies the effect's value: -20 at level 3 becomes -60, which takes the enemy from
// 100 to 40.
TEST_F(SkillHandles, ALevelThreeDamageSkillDealsThriceItsValueUnderItsColouredNameButShowsNoLabel) {
    Learn(Hero(),
          Skill(901, ESkillTrigger::Preparation, 100,
                {Effect(SkillValueTarget::Hp, Target::Other, SkillValueType::Fix, -20)}),
          3);
    BeginFight();
    // Counted after the fight has begun, so that only a label from the skill itself could change
    // the number.
    const std::size_t labels = SkillLabels();
    bool hasSkill = false;
    SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::Preparation, 0, 0, hasSkill);

    EXPECT_TRUE(hasSkill);
    EXPECT_EQ(Hp(Enemy()), 40);
    ASSERT_FALSE(listener->Records.empty());
    EXPECT_EQ(listener->Records.back(), (Line{&Enemy(), -60, "<color=#9EA8FF>skill901</color>"}));
    EXPECT_EQ(SkillLabels(), labels) << "a negative amount does not count as worked";
    EXPECT_EQ(Runtime::Data::Skills::SkillHandle::ColoredName("x"), "<color=#9EA8FF>x</color>");
}

// A positive amount counts as worked, so the skill's name is shown; the heal of 5 takes the hero
// from 90 to 95.
TEST_F(SkillHandles, AHealOnAFullRoleStillCountsAsWorkedAndShowsTheName) {
    Learn(Hero(), Skill(901, ESkillTrigger::End, 100,
                        {Effect(SkillValueTarget::Hp, Target::Self, SkillValueType::Fix, 5)}));
    BeginFight();
    SetHp(Hero(), 90, 100);
    SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::End, 0, 0);
    EXPECT_EQ(Hp(Hero()), 95);
    EXPECT_EQ(LastSkillLabel(), "<color=#9EA8FF>skill901</color>");
}

TEST_F(SkillHandles, ProbabilityHundredAlwaysFiresOneAndZeroNever) {
    // Each skill has a trigger of its own, so a pass rolls exactly one of them and its result
    // cannot be overwritten by another.
    const std::pair<ESkillTrigger, int> skills[] = {
        {ESkillTrigger::End, 100}, {ESkillTrigger::AftAtk, 1}, {ESkillTrigger::Preparation, 0}};
    int id = 901;
    for (auto [trigger, probability] : skills)
        Learn(Hero(), Skill(id++, trigger, probability,
                            {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 1)}));
    BeginFight();
    for (auto [trigger, probability] : skills) {
        int fired = 0;
        for (int i = 0; i < 40; ++i) {
            // Starts at the opposite of the expected answer. A pass that left the flag alone would
            // therefore be counted wrongly and fail the test, instead of passing by luck.
            bool hasSkill = probability != 100;
            SkillManager::Instance().TryUseSkill(Hero(), trigger, 0, 0, hasSkill);
            fired += hasSkill;
        }
        EXPECT_EQ(fired, probability == 100 ? 40 : 0) << probability;
    }
}

// Two passes must do nothing, one at another trigger of the hero and one at the right trigger but
// for the enemy; only the third matches both role and trigger and adds 1.
TEST_F(SkillHandles, OnlyTheOwnTriggerPointOfTheOwnRoleFires) {
    Learn(Hero(), Skill(901, ESkillTrigger::AftAtk, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 1)}));
    BeginFight();
    const int atk = Atk(Hero());
    bool hasSkill = true;
    SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::End, 0, 0, hasSkill);
    EXPECT_TRUE(hasSkill) << "a pass where no trigger matched leaves hasSkill alone";
    SkillManager::Instance().TryUseSkill(Enemy(), ESkillTrigger::AftAtk, 0, 0);
    EXPECT_EQ(Atk(Hero()), atk);
    SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::AftAtk, 0, 0);
    EXPECT_EQ(Atk(Hero()), atk + 1);
}

// Each matching skill writes its own roll to the flag. The first fires and lifts attack from 10 to
// 13, then the second fails its roll and sets the flag to false, so false does not mean that
// nothing fired.
TEST_F(SkillHandles, TheLastMatchingRollDecidesHasSkill) {
    Learn(Hero(), Skill(901, ESkillTrigger::Preparation, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 3)}));
    Learn(Hero(), Skill(902, ESkillTrigger::Preparation, 0,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 100)}));
    RoleExtensions::SetCurrentProperty(Hero(), RolePropertyEnum::Atk, 10);
    BeginFight();
    bool hasSkill = false;
    SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::Preparation, 0, 0, hasSkill);
    EXPECT_FALSE(hasSkill);
    EXPECT_EQ(Atk(Hero()), 13);
    EXPECT_EQ(LastSkillLabel(), "<color=#9EA8FF>skill901</color>");
}

// The skill fires when the hit points were above half before the hit and are at or below half, but
// not zero, after it. Half is not rounded: with a maximum of 101 the line lies at 50.5, so a hit
// of 1 from 51 to 50 crosses it.
TEST_F(SkillHandles, HalfHpFiresWhenAHitCrossesHalfLifeAndAgainAfterAHealAboveIt) {
    Learn(Enemy(), Skill(901, ESkillTrigger::HalfHp, 100,
                         {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::ValuePercent, 100)}));
    RoleExtensions::SetCurrentProperty(Enemy(), RolePropertyEnum::Atk, 10);
    BeginFight();
    struct Case {
        int hp, max, hit, atkGain;
    };
    const Case cases[] = {
        {100, 100, 30, 0},  // still above half
        {70, 100, 20, 20},  // down to half exactly: fires with the hit's damage
        {50, 100, 10, 0},   // already at half
        {80, 100, 45, 45},  // healed above half, crossing again
        {51, 101, 1, 1},    // 51 of 101 is above half, 50 is not
        {60, 121, 5, 0},    // 60 of 121 is below half already
        {60, 100, 80, 0},   // a blow that fells it fires nothing
    };
    // Hit points are set directly for each case, which also stands for the heal that lets the same
    // skill fire again within one fight.
    for (const Case& c : cases) {
        SetHp(Enemy(), c.hp, c.max);
        const int atk = Atk(Enemy());
        Hit(Enemy(), c.hit);
        EXPECT_EQ(Atk(Enemy()) - atk, c.atkGain) << c.hp << "/" << c.max << " hit by " << c.hit;
    }
}

// The 9 points lost arrive as the trigger's value; half of that is 4.5, cut to 4, so attack goes
// from 10 to 14.
TEST_F(SkillHandles, AftInjuredGetsTheHitPointsLostAsItsValue) {
    Learn(Hero(), Skill(901, ESkillTrigger::AftInjured, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::ValuePercent, 50)}));
    RoleExtensions::SetCurrentProperty(Hero(), RolePropertyEnum::Atk, 10);
    BeginFight();
    Hit(Hero(), 9);
    EXPECT_EQ(Atk(Hero()), 14);
}

// The same hit is tried before, and again after, the stretch in which handles exist. Beginning the
// fight creates them and the win message drops them, so neither hit finds a skill to fire.
TEST_F(SkillHandles, NoSkillFiresOutsideTheTurnsOfAFight) {
    Learn(Hero(), Skill(901, ESkillTrigger::AftInjured, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 1)}));
    RoleExtensions::SetCurrentProperty(Hero(), RolePropertyEnum::Atk, 10);
    Hit(Hero(), 5);
    EXPECT_EQ(Atk(Hero()), 10) << "no handles before the fight begins";
    BeginFight();
    EXPECT_EQ(SkillManager::Instance().GetHandles(Hero()).size(), 1u);
    BattleEvent::BattleTurnEvent::SendEventMessage(BattleEvent::BattleTurnEvent::TurnTypeEnum::Win);
    EXPECT_TRUE(SkillManager::Instance().GetHandles(Hero()).empty());
    Hit(Hero(), 5);
    EXPECT_EQ(Atk(Hero()), 10);
}

TEST_F(SkillHandles, AKillingSkillEndsThePassAndTheLaterTriggersOfTheFight) {
    // Learned first so that it comes first in the pass; it kills the enemy before the second skill
    // gets its turn.
    Learn(Hero(), Skill(901, ESkillTrigger::Preparation, 100,
                        {Effect(SkillValueTarget::Hp, Target::Other, SkillValueType::Fix, -1000)}));
    Learn(Hero(), Skill(902, ESkillTrigger::Preparation, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 5)}));
    Learn(Hero(), Skill(903, ESkillTrigger::AftAtk, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 7)}));
    RoleExtensions::SetCurrentProperty(Hero(), RolePropertyEnum::Atk, 10);
    BeginFight();
    bool hasSkill = false;
    SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::Preparation, 0, 0, hasSkill);
    ASSERT_TRUE(RoleExtensions::IsDead(Enemy()));
    EXPECT_EQ(Atk(Hero()), 10) << "the second skill of the pass finds the fight over";
    // A later trigger of the same fight is tried as well, with the blow's damage as its value;
    // with the enemy dead it must not add its 7.
    SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::AftAtk, 1000, 0);
    EXPECT_EQ(Atk(Hero()), 10);
    // The test sends no win message itself, so it is the killing blow that returned the handles.
    EXPECT_EQ(SkillManager::Instance().SkillHandlePool().CountActive(), 0u)
        << "handles went back to the pool";
}

// Handle values are the loaded values times the learned level: 1 and 2 become 2 and 4 at level 2,
// and 3 and 6 at level 3.
TEST_F(SkillHandles, HandlesAreRebuiltEachFightAtTheLevelLearnedBeforeIt) {
    const SkillData skill = Skill(901, ESkillTrigger::End, 100,
                                  {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 1),
                                   Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::Fix, 2)});
    auto& skills = SkillManager::Instance();
    // Looks the handle up on every call, since the handles are dropped and built again between the
    // checks.
    auto values = [&] {
        std::vector<int> v;
        for (const auto& node : skills.GetHandles(Hero()).at(0)->EffectNodes())
            v.push_back(node.Effect().value);
        return v;
    };
    Learn(Hero(), skill, 2);
    BeginFight();
    EXPECT_EQ(values(), (std::vector<int>{2, 4}));
    // Raises the level to 3 at once, as the player's skills show below, while the handle in use
    // keeps the values it was built with.
    Learn(Hero(), skill);
    EXPECT_EQ(values(), (std::vector<int>{2, 4})) << "a level gained in a fight counts from the next";

    BattleEvent::BattleTurnEvent::SendEventMessage(BattleEvent::BattleTurnEvent::TurnTypeEnum::Win);
    EXPECT_EQ(skills.PlayerSkills().At(901), 3);
    // Builds the handles for the next fight directly, after the win has given the old one back to
    // the pool.
    skills.SetHandles();
    ASSERT_EQ(skills.GetHandles(Hero()).size(), 1u);
    EXPECT_EQ(values(), (std::vector<int>{3, 6})) << "the pooled handle was rebuilt, not extended";
    // One handle in total means the returned one was used again; if its old effects had stayed,
    // four values would have been listed above instead of two.
    EXPECT_EQ(skills.SkillHandlePool().CountAll(), 1u);
    // Multiplying by the level must work on a copy, or each new fight would start from values
    // already raised.
    EXPECT_EQ(skills.GetSkillData(901).effectList[1].value, 2) << "the loaded record is untouched";
}

}  // namespace
