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
    // Two fights with a skill that strikes again for the damage of every critical attack; the
    // lines of the hero's attacks and of that skill, in order.
    std::vector<Line> PlayWithCriticalRate(int rate) {
        fixture.CreateScene(BattleTest::BattleFixture::MakeLevel(
            0, {{LevelNodeType::Enemy, 1}, {LevelNodeType::Enemy, 2}}, 250, 2));
        Listener listener;
        fixture.StartRun();
        Role& hero = fixture.Hero();
        SkillData skill =
            Skill(901, ESkillTrigger::AftCrit, 100,
                  {Effect(SkillValueTarget::Hp, Target::Other, SkillValueType::ValuePercent, -100)});
        SkillManager::Instance().AddSkillData(skill);
        SkillManager::Instance().LearnSkill(hero, skill);
        RoleExtensions::AddOriginProperty(hero, RolePropertyEnum::Hp, 2000);
        for (auto [property, value] : {std::pair{RolePropertyEnum::CriticalStrikeDamage, 200},
                                       {RolePropertyEnum::CriticalStrikeRate, rate}}) {
            RoleExtensions::SetOriginProperty(hero, property, value);
            RoleExtensions::SetCurrentProperty(hero, property, value);
        }
        EXPECT_TRUE(fixture.PlayToEnd()) << fixture.LogText();
        EXPECT_TRUE(fixture.Record->Find("Out.Win"));
        std::vector<Line> lines;
        for (const Line& line : listener.Records)
            if (line.Who != &hero && line.Name != "生命恢复")
                lines.push_back(line);
        return lines;
    }

    BattleTest::BattleFixture fixture{11};
};

TEST_F(SkillFight, AftCritFiresAfterEveryCriticalAttackWithTheDamageItDealt) {
    const auto lines = PlayWithCriticalRate(100);
    const std::string skill = "<color=#9EA8FF>skill901</color>";
    int unanswered = 0, matched = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Name == skill) {
            ASSERT_GT(i, 0u);
            ASSERT_EQ(lines[i - 1].Name, "普通攻击") << i;
            EXPECT_EQ(lines[i - 1].Who, lines[i].Who);
            // The same damage again, or what was left of the enemy.
            EXPECT_GE(lines[i].Value, lines[i - 1].Value) << i;
            matched += lines[i].Value == lines[i - 1].Value;
        } else if (i + 1 == lines.size() || lines[i + 1].Name != skill) {
            ++unanswered;
        }
    }
    EXPECT_GE(matched, 2);
    EXPECT_LE(unanswered, 2) << "only a killing blow of each fight leaves nothing to strike";
}

TEST_F(SkillFight, AftCritStaysSilentAfterPlainAttacks) {
    const auto lines = PlayWithCriticalRate(0);
    ASSERT_FALSE(lines.empty());
    for (const Line& line : lines) EXPECT_EQ(line.Name, "普通攻击");
}

TEST_F(SkillFight, ShippedSkillsAndBuffsPlayARunToItsEnd) {
    // Enemies at twenty times their strength last long enough, against every skill at once, for
    // the buffs to have their turn.
    fixture.CreateScene(BattleTest::BattleFixture::MakeLevel(
        0, {{LevelNodeType::Enemy, 3}, {LevelNodeType::Enemy, 6}, {LevelNodeType::Enemy, 9}}, 2000, 2));
    Listener listener;
    fixture.StartRun();
    auto& skills = SkillManager::Instance();
    Role& hero = fixture.Hero();
    // Every battle skill a hero can own, once: shields, poisons, regeneration, buff-work and
    // reflected damage meet.
    for (const auto& [id, data] : skills.OriginSkills())
        if (data.skillType == SkillType::Battle && !data.enemyOnly)
            skills.LearnSkill(hero, data);
    RoleExtensions::AddOriginProperty(hero, RolePropertyEnum::Hp, 2000);

    ASSERT_TRUE(fixture.PlayToEnd()) << fixture.LogText();
    EXPECT_FALSE(fixture.World.Logged(Engine::LogType::Exception, "")) << fixture.LogText();
    EXPECT_FALSE(fixture.World.Logged(Engine::LogType::Error, "")) << fixture.LogText();

    EXPECT_TRUE(fixture.Record->Find("Out.Win")) << "the strengthened hero wins";
    const auto names = fixture.Record->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Dead.Enemy"), 3) << "all three fights were fought";

    // Buffs with layers on the hero and on enemies; skills and buffs dealt or healed.
    bool heroBuffed = false, enemyBuffed = false;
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
        if (line.Name.rfind("<color=#9EA8FF>", 0) == 0)
            skillLines.insert(line.Name);
        if (buffNames.contains(line.Name))
            buffLines.insert(line.Name);
    }
    EXPECT_GE(skillLines.size(), 3u) << "several skills dealt or healed";
    EXPECT_FALSE(buffLines.empty()) << "a buff dealt or healed";
    EXPECT_FALSE(EffectManager::Instance().SkillTemplate()->RecentSpawns().empty());

    EXPECT_TRUE(skills.GetHandles(hero).empty()) << "the run ended with the fight's handles dropped";
    EXPECT_TRUE(skills.EnemySkills().Empty());
    EXPECT_TRUE(BuffManager::Instance().GetBuffs(hero).Empty());
    EXPECT_EQ(skills.SkillHandlePool().CountActive(), 0u);
}

}  // namespace
