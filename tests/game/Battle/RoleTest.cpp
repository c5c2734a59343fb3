/*
 * Checks how a role's numbers change and what a death leaves on the stage, on real managers and a
 * real scene. Each test builds a one-enemy battle in SetUp, puts chosen current and origin values
 * on the hero or the enemy, makes a change through RoleExtensions, Cure, Injured or ResetProperty,
 * and reads the values back. Heals and hits also report the amount really applied through an out
 * parameter and send a record event, which Records collects. A Records object must exist before
 * the change it is to see, because it subscribes in its constructor.
 */
#include <gtest/gtest.h>

#include "Runtime/Extensions/RoleExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneObject.h"
#include "game/Battle/BattleFixture.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

using namespace BattleTest;
using namespace Runtime::BattleLogic::Managers;
using Runtime::BattleLogic::Roles::Role;
using Runtime::Data::LevelNodeType;
using Runtime::Data::RolePropertyEnum;
using Runtime::Data::ShowValueTypeEnum;
using Runtime::EventDefine::BattleEvent;
using Runtime::Extensions::RoleExtensions;

namespace {

constexpr int TestEnemy = 900;

// The hit-point records of every role, in the order they were sent.
struct Records {
    // Listening starts here and not in SetUp, so what was sent while the battle was built is not
    // in Values.
    Records() {
        Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
            .Subscribe<BattleEvent::BattleInEvent::RecordEvent>(*this, &Records::OnRecord);
    }
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    void OnRecord(const BattleEvent::BattleInEvent::RecordEvent& m) { Values.push_back(m.Value); }
    std::vector<int> Values;
    // Declared after Values and so destroyed before it.
    Engine::Lifetime lifetime;
};

class RoleRules : public ::testing::Test {
  protected:
    void SetUp() override {
        // The level names enemy 900, so the same id has to be registered as enemy data before
        // LoadEnemy asks for it, and the scene has to stand before the run starts in it.
        fixture.CreateScene(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, TestEnemy}}));
        RoleManager::Instance().AddEnemyData(BattleFixture::MakeEnemy(TestEnemy, 100, 5));
        fixture.StartRun();
        RoleManager::Instance().LoadEnemy({TestEnemy});
    }
    // Current is written last, so it stands as given. It may lie above the origin: the 50/5 case
    // below needs exactly that.
    static void SetHp(Role& role, int current, int origin) {
        RoleExtensions::SetOriginProperty(role, RolePropertyEnum::Hp, origin);
        RoleExtensions::SetCurrentProperty(role, RolePropertyEnum::Hp, current);
    }
    static int Hp(const Role& role) { return RoleExtensions::GetCurrentProperty(role, RolePropertyEnum::Hp); }
    static int MaxHp(const Role& role) {
        return RoleExtensions::GetOriginProperty(role, RolePropertyEnum::Hp);
    }

    BattleFixture fixture;
};

TEST_F(RoleRules, CurrentValuesNeverFallBelowOne) {
    Role& hero = fixture.Hero();
    RoleExtensions::InitProperty(hero, RolePropertyEnum::Atk, 20);
    // 20 - 50 would be -30; the current value is held at 1, while the origin value keeps its 20.
    RoleExtensions::AddCurrentProperty(hero, RolePropertyEnum::Atk, -50);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Atk), 1);
    EXPECT_EQ(RoleExtensions::GetOriginProperty(hero, RolePropertyEnum::Atk), 20);
}

TEST_F(RoleRules, ARaisedMaximumRaisesTheHitPointsALoweredOneLeavesThem) {
    struct Case {
        int current, origin, change;
        int wantCurrent, wantOrigin, wantChange;
    };
    // A raise moves both numbers: 50/100 with +10 gives 60/110. A cut moves the maximum alone,
    // even when current then lies above it: 95/100 with -10 gives 95/90.
    const Case cases[] = {
        {50, 100, 10, 60, 110, 10},
        {50, 100, -10, 50, 90, -10},
        {95, 100, -10, 95, 90, -10},
        {50, 5, -10, 50, 0, -5},  // the maximum stops at 0; the change is what was made
    };
    Role& hero = fixture.Hero();
    for (const Case& c : cases) {
        SetHp(hero, c.current, c.origin);
        // Filled by the call with the change really made, which differs from the one asked for
        // when the maximum hits its floor: 5 - 10 stops at 0, so it reports -5.
        int change = 0;
        RoleExtensions::AddOriginProperty(hero, RolePropertyEnum::Hp, c.change, change);
        EXPECT_EQ(Hp(hero), c.wantCurrent) << c.current << "/" << c.origin << " " << c.change;
        EXPECT_EQ(MaxHp(hero), c.wantOrigin) << c.current << "/" << c.origin << " " << c.change;
        EXPECT_EQ(change, c.wantChange) << c.current << "/" << c.origin << " " << c.change;
    }
}

TEST_F(RoleRules, HealingIsCutToTheMissingHitPoints) {
    Records records;
    Role& hero = fixture.Hero();
    // Starts at a value none of the calls should give, so a later 0 must have been written by
    // Cure.
    int really = -1;

    SetHp(hero, 80, 100);
    // 100 - 80 leaves room for 20 of the 50 offered.
    hero.Cure(50, really, "test");
    EXPECT_EQ(really, 20);
    EXPECT_EQ(Hp(hero), 100);

    // Full life, or nothing offered: no heal and no record.
    hero.Cure(50, really, "test");
    EXPECT_EQ(really, 0);
    SetHp(hero, 80, 100);
    hero.Cure(0, really, "test");
    EXPECT_EQ(really, 0);
    EXPECT_EQ(Hp(hero), 80);

    // A maximum lowered below the hit points: the heal brings them down to it.
    SetHp(hero, 95, 100);
    // The cut leaves the hit points at 95 over a maximum of 90, so the missing amount is 90 - 95 =
    // -5 and the heal applies that.
    RoleExtensions::AddOriginProperty(hero, RolePropertyEnum::Hp, -10);
    hero.Cure(50, really, "test");
    EXPECT_EQ(really, -5);
    EXPECT_EQ(Hp(hero), 90);

    // Four heals, two records: the two that came to 0 sent nothing, and the negative one is
    // recorded with its sign.
    EXPECT_EQ(records.Values, (std::vector<int>{20, -5}));
}

TEST_F(RoleRules, ResetPropertyTakesTheOriginValuesButKeepsTheHitPoints) {
    auto& hero = fixture.Hero();
    // 12 differs from the maximum of 80, so a reset that refilled the hit points would show.
    SetHp(hero, 12, 80);
    RoleExtensions::SetOriginProperty(hero, RolePropertyEnum::Atk, 20);
    RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Atk, 25);
    RoleExtensions::SetOriginProperty(hero, RolePropertyEnum::HpRecover, 3);
    RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::HpRecover, 9);
    hero.ResetProperty();
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Atk), 20);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::HpRecover), 3);
    EXPECT_EQ(Hp(hero), 12);
}

TEST_F(RoleRules, AHitBeyondTheHitPointsIsCutToThemAndKills) {
    Records records;
    Role& enemy = fixture.Enemy();
    SetHp(enemy, 20, 100);
    int really = -1;
    // A hit for 0 still writes its result, which replaces the -1 above.
    enemy.Injured(0, really, "test", ShowValueTypeEnum::Damage);
    EXPECT_EQ(really, 0);
    EXPECT_TRUE(records.Values.empty()) << "nothing offered, nothing recorded";

    // Of the 30 offered only the 20 that are left count, and the record carries them as a loss,
    // -20.
    enemy.Injured(30, really, "test", ShowValueTypeEnum::Damage);
    EXPECT_EQ(really, 20);
    EXPECT_EQ(Hp(enemy), 0);
    EXPECT_TRUE(RoleExtensions::IsDead(enemy));
    EXPECT_EQ(records.Values, (std::vector<int>{-20}));
    // No frame is stepped between the hit and this check, so the win has to be announced inside
    // the Injured call itself.
    EXPECT_EQ(fixture.Record->Names().back(), "Turn.Win") << "the death ends the fight at once";
    EXPECT_TRUE(fixture.Record->Find("Dead.Enemy"));
}

TEST_F(RoleRules, TheEnemyFacesTheHero) {
    EXPECT_GT(fixture.Hero().GetSceneObject()->GetTransform().LocalScale().x, 0)
        << "models are drawn facing right";
    EXPECT_LT(fixture.Enemy().GetSceneObject()->GetTransform().LocalScale().x, 0);
}

// The ground carries a dead body past the hero: it lies behind the living, where it fell.
TEST_F(RoleRules, ADeadBodyLiesBehindTheLivingWhereItFell) {
    Role& enemy = fixture.Enemy();
    Engine::SceneObject& model = *enemy.GetSceneObject();
    // A copy taken before the blow, since the death hangs the model under another parent.
    const Engine::Vector3 stood = model.GetTransform().Position();
    int really = 0;
    // The enemy has 100 hit points from SetUp, so 1000 kills in one blow.
    enemy.Injured(1000, really, "test", ShowValueTypeEnum::Damage);
    Engine::SceneObject* canvas = fixture.World.World().FindObject("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    Engine::SceneObject* fallen = canvas->Find(Role::FallenPointName);
    ASSERT_EQ(model.Parent(), fallen);
    // Siblings are drawn in index order, so the lower index lies behind.
    EXPECT_LT(fallen->SiblingIndex(), canvas->Find("PlayerPoint")->SiblingIndex()) << "drawn first";
    // Positions are compared in world space: the new parent must not shift the body on screen.
    EXPECT_NEAR(model.GetTransform().Position().x, stood.x, 1e-4f);
    EXPECT_NEAR(model.GetTransform().Position().y, stood.y, 1e-4f);
}

}  // namespace
