/*
 * Puts buffs on the roles of a test fight and checks how their layers stack, turn into damage,
 * healing or absorbed hits, and run out. The fixture registers six buff definitions; a test adds
 * layers with AddBuff and sets them to work through Step, for one step of a turn, or through Hit.
 * Results are read back from the layers, the hit points and the messages the listener has
 * gathered. BuffManager is one shared instance, so tests that loop over cases have to bring it
 * back to a known state each time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/Skills/SkillTestKit.h"

using namespace SkillTest;
using Runtime::Data::Buffs::BuffLoader;

namespace {

// An id also shows up in the records: damage from Poison is listed under "buff951".
constexpr int Poison = 951, Regen = 952, ShieldA = 953, ShieldB = 954, Halving = 955, Spur = 956;

// Adds the buff definitions to the skill tests' battle, with two short helpers to read a role's
// layers and to run one step.
class Buffs : public SkillBattle {
  protected:
    // The definitions must be in place before any AddBuff, which throws for an id it does not
    // know.
    void SetUp() override {
        SkillBattle::SetUp();
        auto& buffs = BuffManager::Instance();
        // 3 damage for each layer at Preparation, then one layer less. The flag after the step
        // makes the buff stackable; Regen below is the one without it.
        buffs.AddBuffData(Buff(Poison, BuffEffect::Damage, 3, BuffReduceStyle::MinusOne,
                               BuffStep::Preparation, true, BuffType::Debuff));
        buffs.AddBuffData(Buff(Regen, BuffEffect::Cure, 4, BuffReduceStyle::MinusOne, BuffStep::End, false));
        buffs.AddBuffData(
            Buff(ShieldA, BuffEffect::Replace, 10, BuffReduceStyle::Clear, BuffStep::PreInjured, true));
        // Same strength as ShieldA but bound to the End step, so it can be cleared by a turn's
        // end, while ShieldA is not touched by the steps the tests run.
        buffs.AddBuffData(
            Buff(ShieldB, BuffEffect::Replace, 10, BuffReduceStyle::Clear, BuffStep::End, true));
        buffs.AddBuffData(Buff(Halving, BuffEffect::Cure, 1, BuffReduceStyle::Halve, BuffStep::End, true));
        buffs.AddBuffData(
            Buff(Spur, BuffEffect::Cure, 1, BuffReduceStyle::MinusOne, BuffStep::Preparation, true));
    }
    // Tells two cases apart: 0 is an entry that is used up but still held, -1 means the role has
    // no such buff.
    static int Layer(const Role& role, int id) {
        const BuffLoader* loader = Held(role, id);
        return loader ? loader->Layer : -1;
    }
    static bool Step(Role& role, BuffStep step) {
        // Starts as true so that a false result can only have been written by TryTriggerBuff.
        bool hasBuff = true;
        BuffManager::Instance().TryTriggerBuff(step, role, hasBuff);
        return hasBuff;
    }
};

TEST_F(Buffs, AStackablePoisonStacksDealsLayersTimesValueAndLosesALayer) {
    auto& buffs = BuffManager::Instance();
    buffs.AddBuff(Poison, 2, Hero());
    buffs.AddBuff(Poison, 2, Hero());
    // 2 + 2 layers make 4. At Preparation they deal 4 * 3 = 12, which takes the hero from 100 to
    // 88, and 3 layers remain.
    EXPECT_EQ(Layer(Hero(), Poison), 4);
    ASSERT_FALSE(listener->Buffs.empty());
    EXPECT_EQ(listener->Buffs.back().Role.Get(), &Hero());
    // Two additions of one id share a single entry.
    EXPECT_EQ(listener->Buffs.back().Dictionary.Count(), 1u);

    EXPECT_FALSE(Step(Hero(), BuffStep::End)) << "not the poison's step";
    EXPECT_EQ(Layer(Hero(), Poison), 4);
    EXPECT_TRUE(Step(Hero(), BuffStep::Preparation));
    EXPECT_EQ(Hp(Hero()), 88);
    EXPECT_EQ(listener->Records.back(), (Line{&Hero(), -12, "buff951"}));
    EXPECT_EQ(Layer(Hero(), Poison), 3);
    EXPECT_TRUE(BuffManager::Instance().GetBuffs(Enemy()).Empty()) << "each role has its own buffs";
}

TEST_F(Buffs, ANonStackableBuffKeepsItsFirstLayersEvenWhenUsedUp) {
    auto& buffs = BuffManager::Instance();
    // Leaves room to heal: one layer of Regen cures 4, so 50 becomes 54, and no upper limit gets
    // in the way.
    SetHp(Hero(), 50, 100);
    buffs.AddBuff(Regen, 1, Hero());
    buffs.AddBuff(Regen, 5, Hero());
    EXPECT_EQ(Layer(Hero(), Regen), 1);
    EXPECT_TRUE(Step(Hero(), BuffStep::End));
    EXPECT_EQ(Hp(Hero()), 54);
    EXPECT_EQ(Layer(Hero(), Regen), 0);
    // The used-up entry is marked as clearable but still there, which is why the next AddBuff
    // finds it and leaves it at 0.
    EXPECT_TRUE(Held(Hero(), Regen)->CanClear());
    buffs.AddBuff(Regen, 3, Hero());
    EXPECT_EQ(Layer(Hero(), Regen), 0) << "a spent entry is not renewed";
    EXPECT_FALSE(Step(Hero(), BuffStep::End)) << "no layers: no work, no decay";
    EXPECT_EQ(Layer(Hero(), Regen), 0);
}

TEST_F(Buffs, LayersFallByTheirReduceStyle) {
    auto& buffs = BuffManager::Instance();
    // Far below the maximum, so that the cures of 5, 2 and 1 all fit.
    SetHp(Hero(), 10, 100);
    buffs.AddBuff(Halving, 5, Hero());
    buffs.AddBuff(ShieldB, 3, Hero());
    std::vector<std::pair<int, int>> layers;
    for (int i = 0; i < 3; ++i) {
        Step(Hero(), BuffStep::End);
        layers.push_back({Layer(Hero(), Halving), Layer(Hero(), ShieldB)});
    }
    EXPECT_EQ(layers, (std::vector<std::pair<int, int>>{{2, 0}, {1, 0}, {0, 0}}))
        << "Halve 5 -> 2 -> 1 -> 0; a shield at its step is cleared";
}

TEST_F(Buffs, ShieldsAbsorbInOrderOfAdditionAndLoseWhatDoesNotFillALayer) {
    struct Case {
        int layersA, layersB, hit;
        int wantHp, wantA, wantB;
    };
    // A layer absorbs 10. In the second row 30 - 15 leaves 15, which fills one layer, and the
    // other 5 are lost. In the last row both shields take 10 each, so 5 of the 25 reach the hero:
    // 95. A wanted -1 means that shield was not added.
    const Case cases[] = {
        {3, 0, 25, 100, 0, -1},  // absorbs 25, keeps (30 - 25) / 10 = 0
        {3, 0, 15, 100, 1, -1},
        {1, 2, 25, 100, 0, 0},  // A takes its 10, B the other 15 and keeps 0 of 2
        {1, 1, 25, 95, 0, 0},
    };
    for (const Case& c : cases) {
        // Shields stack, so layers left from the case before would add to this one's.
        BuffManager::Instance().ClearBuffs();
        SetHp(Hero(), 100, 100);
        // ShieldA goes on first in each case, as the order of addition decides which shield is
        // used up first.
        BuffManager::Instance().AddBuff(ShieldA, c.layersA, Hero());
        if (c.layersB > 0)
            BuffManager::Instance().AddBuff(ShieldB, c.layersB, Hero());
        Hit(Hero(), c.hit);
        EXPECT_EQ(Hp(Hero()), c.wantHp) << c.layersA << "/" << c.layersB << " hit " << c.hit;
        EXPECT_EQ(Layer(Hero(), ShieldA), c.wantA) << c.layersA << "/" << c.layersB << " hit " << c.hit;
        EXPECT_EQ(Layer(Hero(), ShieldB), c.wantB) << c.layersA << "/" << c.layersB << " hit " << c.hit;
    }
}

TEST_F(Buffs, AnAbsorbedHitShowsAShieldNumberAndRecordsNothing) {
    BuffManager::Instance().AddBuff(ShieldA, 3, Hero());
    const std::size_t records = listener->Records.size();
    auto& numbers = EffectManager::Instance().NumberTemplate()->RecentSpawns();
    // The list is held by reference and grows with the hit, so its size has to be noted
    // beforehand.
    const std::size_t shown = numbers.size();
    Hit(Hero(), 25);
    EXPECT_EQ(listener->Records.size(), records);
    ASSERT_EQ(numbers.size(), shown + 1);
    EXPECT_EQ(numbers.back()->Number(), 25);
    EXPECT_FALSE(Step(Hero(), BuffStep::Preparation));
    EXPECT_FALSE(Step(Hero(), BuffStep::End));
    EXPECT_EQ(Layer(Hero(), ShieldA), 0) << "a PreInjured shield never decays by steps";
}

TEST_F(Buffs, BuffWorkSkillsGetWhatTheBuffDealtHealedOrAbsorbed) {
    // Every buff's work raises the holder's attack by the amount.
    Learn(Hero(), Skill(901, ESkillTrigger::BuffWork, 100,
                        {Effect(SkillValueTarget::Atk, Target::Self, SkillValueType::ValuePercent, 100)}));
    // A known base for the sums: 10 + 4 absorbed = 14, then 14 + 3 from one layer of poison = 17.
    RoleExtensions::SetCurrentProperty(Hero(), RolePropertyEnum::Atk, 10);
    BeginFight();
    auto& buffs = BuffManager::Instance();
    buffs.AddBuff(ShieldA, 1, Hero());
    buffs.AddBuff(Poison, 1, Hero());
    // The shield could take 10 but the hit is only 4; the skill must get the amount really
    // absorbed.
    Hit(Hero(), 4);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(Hero(), RolePropertyEnum::Atk), 14) << "4 absorbed";
    Step(Hero(), BuffStep::Preparation);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(Hero(), RolePropertyEnum::Atk), 17) << "3 poison damage";
}

TEST_F(Buffs, AddingSoundsByBuffTypeAndADeadRoleGetsNothing) {
    auto& sound = Runtime::GameLogic::Managers::SoundManager::Instance();
    // The clips have to be loaded first, or there would be nothing to compare the players with.
    fixture.RunRoutine(sound.LoadSoundAssets());
    ASSERT_TRUE(sound.DeBuffClip() && sound.BuffClip());
    // Lists the volume of each player now playing the clip, so one comparison checks both how many
    // sounds started and how loud they are.
    auto started = [&](const Runtime::GameLogic::Managers::SoundManager::Clip& clip) {
        std::vector<float> volumes;
        for (auto& player : sound.Sounds())
            if (player && player->IsPlaying() && player->Clip() == clip)
                volumes.push_back(player->Volume());
        return volumes;
    };
    // The volume setting brought to the players' scale. A debuff plays at 0.3 of it, other buffs
    // at the full level.
    const float level = sound.SoundVolume() / Runtime::GameLogic::Managers::SoundManager::SoundRate;
    auto& buffs = BuffManager::Instance();
    buffs.AddBuff(Poison, 1, Hero());
    buffs.AddBuff(Regen, 1, Hero());
    EXPECT_EQ(started(sound.DeBuffClip()), (std::vector<float>{0.3f * level}));
    EXPECT_EQ(started(sound.BuffClip()), (std::vector<float>{1.0f * level}));

    Hit(Enemy(), 1000);
    ASSERT_TRUE(RoleExtensions::IsDead(Enemy()));
    // Noted after the kill, so the check below sees only what AddBuff sends for the dead enemy:
    // nothing.
    const std::size_t updates = listener->Buffs.size();
    buffs.AddBuff(Poison, 2, Enemy());
    EXPECT_EQ(Held(Enemy(), Poison), nullptr);
    EXPECT_EQ(listener->Buffs.size(), updates);
    EXPECT_EQ(started(sound.DeBuffClip()).size(), 1u) << "no second debuff sound";
    EXPECT_THROW(buffs.AddBuff(4242, 1, Hero()), Engine::KeyNotFoundError) << "an unknown buff id";
}

// A buff whose work kills the enemy (through a BuffWork skill) ends the fight in the middle of
// a pass: the hero's poison later in the same pass is cleared with the rest and neither hurts him
// nor shows again; a shield whose counter kills the attacker lets no rest of the hit through; a
// skill that kills adds no buff after the kill.
TEST_F(Buffs, AFightWonInsideABuffPassEndsThePass) {
    // Takes 1000 hit points from the other side whenever a buff of the hero works, which kills the
    // enemy in the middle of the pass.
    Learn(Hero(), Skill(901, ESkillTrigger::BuffWork, 100,
                        {Effect(SkillValueTarget::Hp, Target::Other, SkillValueType::Fix, -1000)}));
    // The first effect kills; the second would give the hero Regen, and must no longer do so.
    Learn(Hero(), Skill(902, ESkillTrigger::AftAtk, 100,
                        {Effect(SkillValueTarget::Hp, Target::Other, SkillValueType::Fix, -1000),
                         Effect(SkillValueTarget::Buff, Target::Self, SkillValueType::Fix, 2, Regen)}));
    auto& buffs = BuffManager::Instance();
    struct Case {
        const char* what;
        int buffId;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a spur before a poison", Spur, [&] { Step(Hero(), BuffStep::Preparation); }},
        {"a shield's counter", ShieldA, [&] { Hit(Hero(), 50); }},
        {"a killing skill's later effect", ShieldB,
         [&] { SkillManager::Instance().TryUseSkill(Hero(), ESkillTrigger::AftAtk, 0, 0); }},
    };
    for (const Case& c : cases) {
        // The case before has killed the enemy, so each one needs a new enemy, a healed hero and a
        // newly begun fight.
        RoleManager::Instance().LoadEnemy({TestEnemy});
        SetHp(Hero(), 100, 100);
        BeginFight();
        // Added ahead of the poison, so it works first and the kill comes before the poison's
        // turn. The poison would take 40 * 3 = 120 from a hero with 100, so letting it through
        // could not be missed.
        buffs.AddBuff(c.buffId, 1, Hero());
        buffs.AddBuff(Poison, 40, Hero());  // 120 damage at Preparation
        // Emptied after the additions, whose own updates do show buffs; what is left to check
        // comes from the act alone.
        listener->Buffs.clear();
        c.act();
        ASSERT_TRUE(RoleExtensions::IsDead(Enemy())) << c.what;
        EXPECT_EQ(Hp(Hero()), 100) << c.what << ": the winner takes nothing after the fight";
        EXPECT_TRUE(buffs.GetBuffs(Hero()).Empty()) << c.what;
        ASSERT_FALSE(listener->Buffs.empty()) << c.what;
        for (const auto& update : listener->Buffs)
            EXPECT_EQ(update.Dictionary.Count(), 0u) << c.what << ": a cleared buff is shown again";
    }
}

TEST_F(Buffs, WinAndDefeatClearBothSides) {
    auto& buffs = BuffManager::Instance();
    buffs.AddBuff(Poison, 2, Hero());
    buffs.AddBuff(Regen, 2, Enemy());
    listener->Buffs.clear();
    // The end of the fight is announced directly, with both roles alive, so the clearing must come
    // from the event and not from a death.
    BattleEvent::BattleTurnEvent::SendEventMessage(BattleEvent::BattleTurnEvent::TurnTypeEnum::Defeat);
    EXPECT_TRUE(buffs.GetBuffs(Hero()).Empty());
    EXPECT_TRUE(buffs.GetBuffs(Enemy()).Empty());
    // One update for each role, the hero's first, so that a display can empty both.
    ASSERT_EQ(listener->Buffs.size(), 2u);
    EXPECT_EQ(listener->Buffs[0].Role.Get(), &Hero());
    EXPECT_EQ(listener->Buffs[1].Role.Get(), &Enemy());
}

}  // namespace
