/*
 * Checks how enemies are built: the growth of their values by layer, the level of their skills,
 * their strengthening by tier and the model they are drawn with. The scaling tests share Build,
 * which registers an enemy and two skills, begins the run, sends LayerAdd once for each layer to
 * be skipped and then loads the enemy directly, without playing a fight. Expected values are whole
 * numbers, so it matters where a fraction is cut off. The model tests read the sprite names of the
 * built objects to see which model was used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Runtime/Data/ModelKey.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "game/Battle/BattleFixture.h"
#include "support/ShippedModels.h"

using namespace BattleTest;
using namespace Runtime::BattleLogic::Managers;
using Runtime::Data::EnemyConfig;
using Runtime::Data::LevelNodeType;
using Runtime::Data::ModelKey;
using Runtime::Data::RolePropertyEnum;
using Runtime::Data::RoleProperty::AddValue;
using Runtime::EventDefine::BattleEvent;
using Runtime::Extensions::RoleExtensions;

namespace {

constexpr int ScaledEnemy = 901;

TEST(RoleManager, ParseAddValueGrowsByWholeStepsOfLayers) {
    struct Case {
        int upgradeLayer, upgradeValue, layer, want;
    };
    // The growth is upgradeValue x (layer / upgradeLayer) with the division cut off: layer 5 holds
    // two whole steps of 2 and gives 10 x 2 = 20, but no whole step of 6 and gives 0.
    const Case cases[] = {
        {2, 10, 5, 20}, {3, 1, 5, 1},  {0, 10, 5, 50},  // a step of 0 counts as 1
        {1, 10, 5, 50}, {6, 10, 5, 0}, {2, -10, 5, -20},
    };
    for (const Case& c : cases) {
        AddValue value;
        value.initLayer = 99;  // takes no part
        value.upgradeLayer = c.upgradeLayer;
        value.upgradeValue = c.upgradeValue;
        EXPECT_EQ(RoleManager::ParseAddValue(value, c.layer), c.want)
            << c.upgradeValue << " every " << c.upgradeLayer << " at layer " << c.layer;
    }
}

// Every model template shipped, except the hero's own, is drawn for an enemy: adding the next
// model number is all a new enemy model needs.
TEST(RoleManager, EveryShippedModelButTheHerosIsDrawnForAnEnemy) {
    BattleFixture fixture;
    fixture.CreateScene(Runtime::GameLogic::Managers::LevelManager::Instance().Levels().At(0));
    std::set<int> expected;
    for (const std::string& key : ShippedModelKeys()) expected.insert(*ModelKey::Number(key));
    ASSERT_GE(expected.size(), 3u);
    auto& roles = RoleManager::Instance();
    // Compared before the hero's number is taken out, since the count includes the hero's model.
    EXPECT_EQ(roles.EnemyModelCount(), static_cast<int>(expected.size())) << "numbered without a gap";
    expected.erase(Runtime::GameLogic::Managers::UserManager::Instance().CurrentModelId());

    std::set<int> drawn;
    // Up to 60 draws for each wanted model, so an even draw practically never misses one. The loop
    // stops once the sets are equal; a hero model drawn before that keeps them unequal and fails
    // the check.
    for (int i = 0; i < 60 * static_cast<int>(expected.size()) && drawn != expected; ++i) {
        Engine::SceneObject& model = roles.GenerateRandomRole();
        // A model's parts are its own sprites, "Unit007_Head".
        std::vector<Engine::Image*> parts;
        model.GetComponentsInChildren<Engine::Image>(parts);
        // A name without an underscore is taken whole, and one that gives no model number is
        // passed over.
        for (Engine::Image* part : parts)
            if (auto number = ModelKey::Number(part->SpriteName().substr(0, part->SpriteName().find('_'))))
                drawn.insert(*number);
        fixture.World.World().DestroyImmediate(model);
    }
    EXPECT_EQ(drawn, expected);
}

class EnemyScaling : public ::testing::Test {
  protected:
    // Skill 9001 grows one level every 3 layers, skill 9002 never grows.
    void Build(int difficultyProperty, int difficultySkill, int completedLayers) {
        fixture.CreateScene(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, ScaledEnemy}},
                                                     difficultyProperty, difficultySkill));
        // Enemy configs refer to skills by id, so both skills are registered before the enemy that
        // lists them is loaded.
        for (int id : {9001, 9002}) {
            Runtime::Data::Skills::SkillData skill;
            skill.id = id;
            skill.skillName = "test";
            skill.skillType = Runtime::Data::Skills::SkillType::Battle;
            SkillManager::Instance().AddSkillData(skill);
        }
        EnemyConfig config;
        config.id = ScaledEnemy;
        // The three numbers are initLayer, upgradeLayer and upgradeValue: life grows by 10 every 2
        // layers, the attack below falls by 2 every layer.
        config.propertyConfigs.push_back({{RolePropertyEnum::Hp, 50}, {1, 2, 10}});
        config.propertyConfigs.push_back({{RolePropertyEnum::Atk, 5}, {1, 1, -2}});
        config.skillConfigs.push_back({9001, {1, 3, 1}});
        config.skillConfigs.push_back({9002, {1, 0, 0}});
        RoleManager::Instance().AddEnemyData(config);
        fixture.StartRun();
        // Takes the place of won fights: each LayerAdd moves the battle one layer on, so after 4
        // of them the enemy is built for layer 5.
        for (int i = 0; i < completedLayers; ++i)
            BattleEvent::BattleOutEvent::SendEventMessage(
                BattleEvent::BattleOutEvent::BattleOutEnum::LayerAdd);
        RoleManager::Instance().LoadEnemy({ScaledEnemy});
    }
    // A skill that was not learned has no entry and is given as 0; a learned one has at least
    // level 1.
    int Level(int skill) const {
        const int* level = SkillManager::Instance().EnemySkills().Find(skill);
        return level ? *level : 0;
    }
    BattleFixture fixture;
};

TEST_F(EnemyScaling, TheFifthNodeScalesByDifficultyAndLayer) {
    Build(120, 0, 4);
    auto& enemy = fixture.Enemy();
    // 120 x (50 + 10 x (5 / 2)) / 100
    EXPECT_EQ(RoleExtensions::GetOriginProperty(enemy, RolePropertyEnum::Hp), 84);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(enemy, RolePropertyEnum::Hp), 84);
    // 120 x (5 - 2 x 5) / 100: negative growth is stored unclamped.
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(enemy, RolePropertyEnum::Atk), -6);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(enemy, RolePropertyEnum::HpRecover), 0) << "not listed";
    EXPECT_EQ(Level(9001), 2) << "1 x (5 / 3) = 1, so level 2";
    EXPECT_EQ(Level(9002), 1);
    EXPECT_TRUE(fixture.World.Logged(Engine::LogType::Log, "加载第5个敌人,id:901"));
}

TEST_F(EnemyScaling, ANegativeSkillCorrectionLeavesAnUngrownSkillUnlearned) {
    // A skill's level is 1 + correction + growth. At layer 1 neither skill has grown yet, so the
    // correction of -1 brings both to 0.
    Build(100, -1, 0);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(fixture.Enemy(), RolePropertyEnum::Hp), 50);
    EXPECT_EQ(Level(9002), 0) << "-1 + 0: not learned";
    EXPECT_EQ(Level(9001), 0) << "-1 + 1 x (1 / 3): not learned";
}

TEST_F(EnemyScaling, AnUnknownEnemyIdIsAnErrorAndBuildsNothing) {
    Build(100, 0, 0);
    // Build has already loaded a valid enemy. The failed call must throw before it replaces that
    // one, so the same object is expected afterwards.
    Engine::Ref<Runtime::BattleLogic::Roles::EnemyRole> before = RoleManager::Instance().Enemy();
    EXPECT_THROW(RoleManager::Instance().LoadEnemy({12345}), Engine::KeyNotFoundError);
    EXPECT_TRUE(fixture.World.Logged(Engine::LogType::Error, "12345不存在此id敌人配置"));
    EXPECT_EQ(RoleManager::Instance().Enemy().Get(), before.Get());
}

// Shipped tiers: 1 makes every enemy 15 % stronger, 3 the boss 30 % more on top of that, 4 and 6
// every enemy 15 and 20 % more, 7 adds a level to each enemy skill.
struct TierCase {
    int tier, completedLayers, hp, atk, skillLevel;
};

// GoogleTest finds this function by argument type and prints the case with it; otherwise a failure
// would show the raw bytes.
void PrintTo(const TierCase& c, std::ostream* os) {
    *os << "tier " << c.tier << " after " << c.completedLayers << " layers";
}

// EnemyScaling is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TierScaling : public EnemyScaling, public ::testing::WithParamInterface<TierCase> {};

TEST_P(TierScaling, ATierStrengthensEveryEnemyTheBossOnTopAndItsSkills) {
    const TierCase& c = GetParam();
    auto& levels = Runtime::GameLogic::Managers::LevelManager::Instance();
    // The tier is stored and read again before Build, so that the battle is created with it.
    Quenda::Toolkit::StorageUtils::StorageExtensions::SaveInt(&levels, "userMaxTier", c.tier, false);
    levels.UpdateCurrent();
    Build(100, 0, c.completedLayers);
    ASSERT_EQ(BattleManager::Instance().Tier(), c.tier);
    // The percentages of all tiers reached add up and the boss factor then multiplies them. Tier 7
    // gives 15 + 15 + 20 = 50 % and the boss 30 % on top: 50 x 1.5 x 1.3 = 97.5, cut to 97. At
    // tier 3 after 4 layers there is no boss factor: 70 x 1.15 = 80.5 gives 80.
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(fixture.Enemy(), RolePropertyEnum::Hp), c.hp);
    // Negative values are cut toward zero as well: (5 - 2 x 5) x 1.15 = -5.75 gives -5.
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(fixture.Enemy(), RolePropertyEnum::Atk), c.atk);
    EXPECT_EQ(Level(9002), c.skillLevel);
}

// The level's only node is its boss; after 4 layers the fifth enemy is none. Values truncate.
INSTANTIATE_TEST_SUITE_P(Tiers, TierScaling,
                         ::testing::Values(TierCase{0, 0, 50, 3, 1}, TierCase{1, 0, 57, 3, 1},
                                           TierCase{3, 0, 74, 4, 1}, TierCase{3, 4, 80, -5, 1},
                                           TierCase{7, 0, 97, 5, 2}));

}  // namespace

namespace {

// The model an enemy was built from, by the sheet of its pictures ("Unit013_Torso": "Unit013").
std::string ModelOf(const Runtime::BattleLogic::Roles::Role& role) {
    std::vector<Engine::Image*> images;
    role.GetSceneObject()->GetComponentsInChildren(images, true);
    // The first picture named after a model decides. The prefix takes in three-digit numbers up to
    // 099, so a key such as Unit100 would need a wider one.
    for (Engine::Image* image : images)
        if (image->SpriteName().rfind("Unit0", 0) == 0)
            return image->SpriteName().substr(0, image->SpriteName().find('_'));
    return "";
}

// An enemy that names its model is drawn as itself whatever the random draw; one that names
// none keeps the draw among the numbered models, never the hero's.
TEST(RoleManager, AnEnemyNamingItsModelIsAlwaysDrawnAsIt) {
    // A single seed could draw Unit013 by chance, so the named enemy is built under six seeds,
    // each in a new world.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        BattleFixture fixture(seed);
        fixture.CreateScene(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, 901}}));
        EnemyConfig named = BattleFixture::MakeEnemy(901, 50, 5);
        named.modelKey = "Unit013";
        EnemyConfig unnamed = BattleFixture::MakeEnemy(902, 50, 5);
        RoleManager::Instance().AddEnemyData(named);
        RoleManager::Instance().AddEnemyData(unnamed);
        fixture.StartRun();
        RoleManager::Instance().LoadEnemy({901});
        EXPECT_EQ(ModelOf(fixture.Enemy()), "Unit013") << "seed " << seed;
        RoleManager::Instance().LoadEnemy({902});
        const std::string drawn = ModelOf(fixture.Enemy());
        const std::vector<std::string> models = ShippedModelKeys();
        // The draw is random, so only its range is checked: a shipped model, and not the hero's.
        EXPECT_NE(std::find(models.begin(), models.end(), drawn), models.end()) << drawn;
        EXPECT_NE(drawn, ModelOf(fixture.Hero())) << "seed " << seed;
    }
}

}  // namespace
