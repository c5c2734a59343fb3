/*
 * Plays one run of three fights to its end with every shipped battle skill learned by the hero,
 * then checks what happened from three sides. The record shows the win and the enemy deaths, the
 * listener shows which buffs and skills took effect, and the managers show that nothing of the
 * fight is left. The listener has to exist before the run starts, and the skills are learned after
 * it, once there is a hero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/Skills/SkillTestKit.h"

using namespace SkillTest;
using Runtime::Data::LevelNodeType;

namespace {

// Whole fights with the shipped skills, buffs and enemies through the real managers.
class SkillFight : public ::testing::Test {
  protected:
    BattleTest::BattleFixture fixture{11};
};

TEST_F(SkillFight, ShippedSkillsAndBuffsPlayARunToItsEnd) {
    fixture.CreateScene(BattleTest::BattleFixture::MakeLevel(
        0, {{LevelNodeType::Enemy, 3}, {LevelNodeType::Enemy, 6}, {LevelNodeType::Enemy, 9}}, 100, 2));
    Listener listener;
    fixture.StartRun();
    auto& skills = SkillManager::Instance();
    Role& hero = fixture.Hero();
    // Every battle skill once: shields, poisons, regeneration, buff-work and reflected damage meet.
    for (const auto& [id, data] : skills.OriginSkills())
        if (data.skillType == SkillType::Battle)
            skills.LearnSkill(hero, data);
    // The extra health lets the hero survive all three fights, which the win expected below
    // depends on.
    RoleExtensions::AddOriginProperty(hero, RolePropertyEnum::Hp, 400);

    ASSERT_TRUE(fixture.PlayToEnd()) << fixture.LogText();
    EXPECT_FALSE(fixture.World.Logged(Engine::LogType::Exception, "")) << fixture.LogText();
    EXPECT_FALSE(fixture.World.Logged(Engine::LogType::Error, "")) << fixture.LogText();

    EXPECT_TRUE(fixture.Record->Find("Out.Win")) << "the strengthened hero wins";
    const auto names = fixture.Record->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Dead.Enemy"), 3) << "all three fights were fought";

    // Buffs with layers on the hero and on enemies; skills and buffs dealt or healed.
    bool heroBuffed = false, enemyBuffed = false;
    // Only buffs that hold at least one layer count. The conditional picks which flag to set, and
    // any owner other than the hero counts as an enemy.
    for (auto& m : listener.Buffs)
        for (auto& [id, loader] : m.Dictionary)
            if (loader->Layer > 0)
                (m.Role.Get() == &hero ? heroBuffed : enemyBuffed) = true;
    EXPECT_TRUE(heroBuffed);
    EXPECT_TRUE(enemyBuffed);
    std::set<std::string> buffNames;
    for (const auto& [id, buff] : BuffManager::Instance().OriginBuffs()) buffNames.insert(buff.buffName);
    std::set<std::string> skillLines, buffLines;
    for (auto& line : listener.Records) {
        // A search limited to position 0 is a prefix test. Skill lines are recognised by their
        // colour tag, buff lines by an exact buff name.
        if (line.Name.rfind("<color=#9EA8FF>", 0) == 0)
            skillLines.insert(line.Name);
        if (buffNames.contains(line.Name))
            buffLines.insert(line.Name);
    }
    // The set keeps distinct names, so one skill hitting many times still counts once.
    EXPECT_GE(skillLines.size(), 3u) << "several skills dealt or healed";
    EXPECT_FALSE(buffLines.empty()) << "a buff dealt or healed";
    EXPECT_FALSE(EffectManager::Instance().SkillTemplate()->RecentSpawns().empty());

    EXPECT_TRUE(skills.GetHandles(hero).empty()) << "the run ended with the fight's handles dropped";
    EXPECT_TRUE(skills.EnemySkills().Empty());
    EXPECT_TRUE(BuffManager::Instance().GetBuffs(hero).Empty());
    // No active handle means each one taken during the fights went back to the pool.
    EXPECT_EQ(skills.SkillHandlePool().CountActive(), 0u);
}

}  // namespace
