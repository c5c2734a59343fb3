/*
 * Sets up a fight for skill and buff tests and gives them short ways to drive it. SetUp builds the
 * scene, starts the run, loads the enemy, gives the hero 100 of 100 hit points and only then
 * attaches the Listener, so messages from the set-up are not recorded. A test makes its records
 * with Effect, Skill and Buff, teaches them with Learn, calls BeginFight and reads the outcome
 * through Hp, Held or the Listener's lists. The free functions are inline so that several test
 * files can include them.
 */
#pragma once
// A fight that has just begun (turn type Init) between the hero and a plain test enemy, with
// made-up skills and buffs, and recorders of what reaches the records, the log and the buff bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/Buffs/BuffLoader.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "engine/ui/FloatingNumber.h"
#include "game/Battle/BattleFixture.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace SkillTest {

using namespace Runtime::BattleLogic::Managers;
using Runtime::BattleLogic::Roles::Role;
using Runtime::Data::RolePropertyEnum;
using Runtime::Data::Buffs::BuffConfig;
using Runtime::Data::Buffs::BuffEffect;
using Runtime::Data::Buffs::BuffReduceStyle;
using Runtime::Data::Buffs::BuffStep;
using Runtime::Data::Buffs::BuffType;
using Runtime::Data::Skills::ESkillTrigger;
using Runtime::Data::Skills::SkillData;
using Runtime::Data::Skills::SkillEffect;
using Runtime::Data::Skills::SkillType;
using Runtime::Data::Skills::SkillValueTarget;
using Runtime::Data::Skills::SkillValueType;
using Runtime::Data::Skills::Target;
using Runtime::EventDefine::BattleEvent;
using Runtime::EventDefine::UIEventDefine;
using Runtime::Extensions::RoleExtensions;

// The level nodes, the enemy data and the LoadEnemy call in SetUp must all use this one id, or the
// enemy would not be found.
constexpr int TestEnemy = 900;

// The value is read according to its type: plain points for Fix, otherwise a percentage. A
// negative value on Hp is damage.
inline SkillEffect Effect(SkillValueTarget what, Target target, SkillValueType type, int value,
                          int buffId = 0) {
    SkillEffect e;
    e.skillValueTarget = what;
    e.target = target;
    e.skillValueType = type;
    e.value = value;
    e.buffId = buffId;
    return e;
}

// The name is made from the id, so 901 becomes "skill901", the text that tests look for in records
// and labels. The type is Battle, which is what earns the skill a handle; a test that needs
// another type changes it afterwards.
inline SkillData Skill(int id, ESkillTrigger trigger, int probability, std::vector<SkillEffect> effects) {
    SkillData s;
    s.id = id;
    s.skillName = "skill" + std::to_string(id);
    s.skillType = SkillType::Battle;
    s.eSkillTrigger = trigger;
    s.probability = probability;
    s.effectList = std::move(effects);
    return s;
}

// Leaves the fields that are not parameters at their defaults. As with skills, the name comes from
// the id: 7 gives "buff7".
inline BuffConfig Buff(int id, BuffEffect effect, int effectValue, BuffReduceStyle reduce, BuffStep step,
                       bool stackable, BuffType type = BuffType::Buff) {
    BuffConfig b;
    b.id = id;
    b.buffName = "buff" + std::to_string(id);
    b.buffEffect = effect;
    b.effectValue = effectValue;
    b.reduceStyle = reduce;
    b.reduceStep = step;
    b.stackableEffect = stackable;
    b.buffType = type;
    return b;
}

// One recorded change. Equality is memberwise, so Who matches only the very same Role object, not
// one with equal values.
struct Line {
    const Role* Who = nullptr;
    int Value = 0;
    std::string Name;
    friend bool operator==(const Line&, const Line&) = default;
};

// Lets a failed comparison print readable text. It has to stay in the namespace of Line, where
// argument-dependent lookup finds it.
inline std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << l.Value << " " << l.Name << "}";
}

// Everything the rules under test send to the rest of the game.
struct Listener {
    // The bus is given this object and its member functions, so a Listener has to stay at one
    // address while subscribed. SkillBattle keeps it behind a unique_ptr for its whole life.
    Listener() {
        auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
        bus.Subscribe<BattleEvent::BattleInEvent::RecordEvent>(*this, &Listener::OnRecord);
        bus.Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &Listener::OnUi);
        bus.Subscribe<UIEventDefine::InBattleUI::UpdateBuff>(*this, &Listener::OnBuff);
    }
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    void OnRecord(const BattleEvent::BattleInEvent::RecordEvent& m) {
        Records.push_back({m.Role.Get(), m.Value, m.RecordName});
    }
    // Stored as a copy, since the reference is good only during the call and tests look at the
    // messages later.
    void OnUi(const UIEventDefine::InBattleUI::CommonUiShow& m) { Ui.push_back(m); }
    void OnBuff(const UIEventDefine::InBattleUI::UpdateBuff& m) { Buffs.push_back(m); }

    std::vector<Line> Records;
    std::vector<UIEventDefine::InBattleUI::CommonUiShow> Ui;
    std::vector<UIEventDefine::InBattleUI::UpdateBuff> Buffs;
    // Declared last and therefore destroyed first, before the lists that the handlers write to.
    Engine::Lifetime lifetime;
};

class SkillBattle : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture.CreateScene(
            BattleTest::BattleFixture::MakeLevel(0, {{Runtime::Data::LevelNodeType::Enemy, TestEnemy},
                                                     {Runtime::Data::LevelNodeType::Enemy, TestEnemy}}));
        // The enemy data is registered before LoadEnemy asks for that id. It has 100 hit points,
        // the number that tests count damage from.
        RoleManager::Instance().AddEnemyData(BattleTest::BattleFixture::MakeEnemy(TestEnemy, 100, 5));
        fixture.StartRun();
        RoleManager::Instance().LoadEnemy({TestEnemy});
        SetHp(Hero(), 100, 100);
        listener = std::make_unique<Listener>();
    }

    // What the battle manager sends when a fight begins: handles are built, turns start.
    static void BeginFight() {
        BattleEvent::BattleTurnEvent::SendEventMessage(
            BattleEvent::BattleTurnEvent::TurnTypeEnum::EnterRequest);
    }
    // Adds the record only if its id is unknown. A second call with the same id and different
    // contents therefore learns the first record again. Each round raises the level by one, so
    // times = 3 gives level 3.
    static void Learn(Role& role, const SkillData& skill, int times = 1) {
        auto& skills = SkillManager::Instance();
        if (!skills.HasSkillData(skill.id))
            skills.AddSkillData(skill);
        for (int i = 0; i < times; ++i) skills.LearnSkill(role, skills.GetSkillData(skill.id));
    }
    static void SetHp(Role& role, int current, int origin) {
        RoleExtensions::SetOriginProperty(role, RolePropertyEnum::Hp, origin);
        RoleExtensions::SetCurrentProperty(role, RolePropertyEnum::Hp, current);
    }
    static int Hp(const Role& role) { return RoleExtensions::GetCurrentProperty(role, RolePropertyEnum::Hp); }
    // Goes through Role::Injured, so that skills waiting for an injury get their turn. The out
    // parameter is required by the call and dropped here.
    static void Hit(Role& role, int damage) {
        int really = 0;
        role.Injured(damage, really, "普通攻击", Runtime::Data::ShowValueTypeEnum::Damage);
    }
    // Returns null if the role does not hold the buff. Otherwise the pointer is borrowed from the
    // manager and must not be used once the buff is gone.
    static const Runtime::Data::Buffs::BuffLoader* Held(const Role& role, int buffId) {
        auto* loader = BuffManager::Instance().GetBuffs(role).Find(buffId);
        return loader ? loader->get() : nullptr;
    }
    Role& Hero() { return fixture.Hero(); }
    Role& Enemy() { return fixture.Enemy(); }

    BattleTest::BattleFixture fixture;
    // Declared after the fixture, so it is destroyed while the fixture still exists.
    std::unique_ptr<Listener> listener;
};

}  // namespace SkillTest
