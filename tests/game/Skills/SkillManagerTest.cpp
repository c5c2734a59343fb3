/*
 * Teaches skills to the hero and the enemy and opens the skill shop, then checks properties, skill
 * counts, handles and the UI messages recorded by the listener. The fixtures build on SkillBattle,
 * and the derived one adds two enemy-only skills to the loaded ones before its tests run. A shop
 * test sets the number of slots first, opens the shop by event or by direct call, then reads the
 * offer back from the recorded messages. These pile up during a test, so the latest offer is the
 * last element.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Runtime/Data/Skills/SkillBean.h"
#include "game/Skills/SkillTestKit.h"

using namespace SkillTest;
using Runtime::Data::PlayerPropertyEnum;
using BattleUIType = UIEventDefine::InBattleUI::BattleUIType;

namespace {

class SkillLearning : public SkillBattle {
  protected:
    static int Player(PlayerPropertyEnum p) { return BattlePlayerManager::Instance().GetProperty(p, 0); }
    // Keeps the order of sending. A SendMessageInfo message must carry exactly a std::string,
    // since any_cast throws on another type.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (auto& m : listener->Ui)
            if (m.BattleUIType == BattleUIType::SendMessageInfo)
                lines.push_back(std::any_cast<std::string>(m.Ob));
        return lines;
    }
    // The offers of every SkillShop message so far.
    std::vector<Runtime::Data::Skills::SkillBean> Offers() const {
        std::vector<Runtime::Data::Skills::SkillBean> offers;
        for (auto& m : listener->Ui)
            if (m.BattleUIType == BattleUIType::SkillShop)
                offers.push_back(std::any_cast<Runtime::Data::Skills::SkillBean>(m.Ob));
        return offers;
    }
    // The property is changed by a difference, not set: with 4 slots now and a count of 0, it adds
    // -4.
    static void SetSkillShow(int count) {
        BattlePlayerManager::Instance().AddPlayerProperty(PlayerPropertyEnum::SkillShow,
                                                          count - Player(PlayerPropertyEnum::SkillShow));
    }
    // Carries a player property and a role property, so one Learn touches both: 50 copper and 20
    // hit points per count.
    static SkillData PropertySkill() {
        SkillData s = Skill(901, ESkillTrigger::PreInjured, 100, {});
        s.skillType = SkillType::PlayerProperty;
        s.skillName = "强身";
        s.playerPropertyBeans = {{PlayerPropertyEnum::Copper, 50}};
        s.propertyDatas = {{RolePropertyEnum::Hp, 20}};
        return s;
    }
};

TEST_F(SkillLearning, APropertySkillPaysOnceAndNeverGetsAHandle) {
    Role& hero = Hero();
    // Hit points start at 60 of 100, so the gain of 20 shows in both numbers: the origin becomes
    // 120 and the current value 80, not a full refill.
    SetHp(hero, 60, 100);
    // Origin and current attack differ on purpose; with equal values the reset from 30 to 12 could
    // not be seen.
    RoleExtensions::SetOriginProperty(hero, RolePropertyEnum::Atk, 12);
    RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Atk, 30);
    const int copper = Player(PlayerPropertyEnum::Copper);

    Learn(hero, PropertySkill());

    EXPECT_EQ(Player(PlayerPropertyEnum::Copper), copper + 50);
    EXPECT_EQ(RoleExtensions::GetOriginProperty(hero, RolePropertyEnum::Hp), 120);
    EXPECT_EQ(Hp(hero), 80);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Atk), 12) << "current values reset";
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"你学得了强身"}));
    EXPECT_EQ(SkillManager::Instance().PlayerSkills().At(901), 1);
    // Handles are looked up after the fight has begun, so the empty list holds in battle and not
    // just before it.
    BeginFight();
    EXPECT_TRUE(SkillManager::Instance().GetHandles(hero).empty());
}

TEST_F(SkillLearning, AnEnemysPropertySkillChangesTheRunsPlayerPropertiesSilently) {
    const int copper = Player(PlayerPropertyEnum::Copper);
    SetHp(Enemy(), 100, 100);
    // A count of 2 doubles both gains: copper rises by 2 x 50 = 100 and the origin hit points go
    // from 100 to 100 + 2 x 20 = 140. The copper goes to the player although the enemy learns.
    Learn(Enemy(), PropertySkill(), 2);
    EXPECT_EQ(Player(PlayerPropertyEnum::Copper), copper + 100);
    EXPECT_EQ(RoleExtensions::GetOriginProperty(Enemy(), RolePropertyEnum::Hp), 140);
    EXPECT_EQ(SkillManager::Instance().EnemySkills().At(901), 2);
    EXPECT_FALSE(SkillManager::Instance().PlayerSkills().Contains(901));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(SkillLearning, ShopOffersAreDistinctUntilTheSkillsRunOut) {
    auto& skills = SkillManager::Instance();
    const int loaded = static_cast<int>(skills.PurchasableIds().size());
    ASSERT_GE(loaded, 10) << "the shipped skills";
    struct Case {
        int show, distinct;
    };
    // Fewer slots than skills, no slots, and one slot too many. With 10 skills for sale the last
    // case shows 11 entries with 10 distinct ids, and entry 10 repeats entry 9.
    for (Case c : {Case{3, 3}, Case{0, 0}, Case{loaded + 1, loaded}}) {
        SetSkillShow(c.show);
        BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::ShowSkill);
        const auto bean = Offers().back();
        EXPECT_EQ(bean.PriceCoefficient, 100);
        // Has to stop the test on a mismatch, because the list is indexed up to its last slot
        // below.
        ASSERT_EQ(static_cast<int>(bean.List.size()), c.show) << "an empty offer is still sent";
        std::set<int> ids;
        for (auto& s : bean.List) ids.insert(s.id);
        EXPECT_EQ(static_cast<int>(ids.size()), c.distinct) << c.show;
        if (c.show > loaded) {
            EXPECT_EQ(bean.List[loaded].id, bean.List[loaded - 1].id)
                << "the last slot repeats the one before";
        }
    }
}

// Two enemy's own skills after the shipped ones, as the content places them.
class EnemysOwnSkills : public SkillLearning {
  protected:
    void SetUp() override {
        SkillLearning::SetUp();
        auto& skills = SkillManager::Instance();
        // New ids follow on from the count, which keeps them free as long as the loaded ids run
        // from 1 without gaps: 60 skills give 61 and 62. The base SetUp must come first so that
        // the count includes the loaded skills.
        const int last = static_cast<int>(skills.OriginSkills().Count());
        for (int id : {last + 1, last + 2}) {
            SkillData own = Skill(id, ESkillTrigger::AftAtk, 100, {});
            own.enemyOnly = true;
            skills.AddSkillData(own);
            ownIds.insert(id);
        }
    }
    std::set<int> ownIds;
};

TEST_F(EnemysOwnSkills, TheShopNeverOffersOneOverManyDraws) {
    auto& skills = SkillManager::Instance();
    const std::vector<int> forSale = skills.PurchasableIds();
    for (int id : ownIds) EXPECT_EQ(std::count(forSale.begin(), forSale.end(), id), 0) << id;
    SetSkillShow(4);
    std::set<int> offered;
    // Draws are random, so the number must be large enough for each skill to turn up. If 4 of 50
    // are picked evenly, one skill is missed 600 times with probability 0.92^600, about 10^-22.
    for (int draw = 0; draw < 600; ++draw) skills.ShowSkillShop();
    for (const auto& bean : Offers())
        for (const auto& s : bean.List) offered.insert(s.id);
    for (int id : ownIds) EXPECT_FALSE(offered.contains(id)) << "offered the enemy's own skill " << id;
    EXPECT_EQ(offered, std::set<int>(forSale.begin(), forSale.end())) << "every skill for sale shows up";

    // Two slots more than there are skills for sale leaves exactly the room that the two
    // enemy-only skills would fill.
    SetSkillShow(static_cast<int>(forSale.size()) + 2);
    skills.ShowSkillShop();
    for (const auto& s : Offers().back().List) EXPECT_FALSE(s.enemyOnly) << "with every skill for sale shown";
}

TEST_F(EnemysOwnSkills, TheDebugShopOffersEverySkillForSaleInOrder) {
    auto& skills = SkillManager::Instance();
    skills.SetDebug(true);
    // Debug mode ignores this count: the offer is as long as the list for sale, not 2.
    SetSkillShow(2);
    skills.ShowSkillShop();
    const auto bean = Offers().back();
    const std::vector<int> forSale = skills.PurchasableIds();
    ASSERT_EQ(bean.List.size(), forSale.size());
    for (std::size_t i = 0; i < forSale.size(); ++i) EXPECT_EQ(bean.List[i], skills.GetSkillData(forSale[i]));
}

}  // namespace
