// Coins, professions, prices and level progress over the shipped content.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/PayManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/TipUtil.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "support/ContentPackage.h"
#include "support/TestWorld.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace {

using namespace Runtime::GameLogic::Managers;
using Runtime::Data::PlayerPropertyEnum;
using Runtime::Data::RolePropertyEnum;
using Quenda::Toolkit::StorageUtils::StorageExtensions;

// The managers are singletons, so tests reach them through Instance(); the fixture holds just the
// world and the routine host.
class ProgressionTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }

    // A process start: the package, the levels and the user data, as start-up loads them.
    void Start() {
        // The package comes first because the managers load their records from it. LevelManager
        // reports through its callback alone, while UserManager::Init returns a routine that has
        // to be started on the host. Waiting for both flags keeps tests from seeing half-loaded
        // data.
        host = &InitContentPackage(test);
        bool levels = false, user = false;
        LevelManager::Instance().Init([&] { levels = true; });
        host->StartRoutine(UserManager::Instance().Init([&] { user = true; }));
        ASSERT_TRUE(test.StepUntil([&] { return levels && user; }, 10));
    }

    TestWorld test;
    RoutineHost* host = nullptr;
};

// The surcharge does not compound: base 100 at level 2 costs 140, not 144. The division comes last
// and truncates: base 7 at level 3 costs 7 + 21 / 5 = 11, whereas cutting the fifth to 1 first
// would give 10.
TEST(PayManagerTest, UpgradePricesRiseByAFifthOfTheBaseCostPerLevel) {
    const struct {
        int base;
        std::vector<int> prices;
    } cases[] = {{100, {100, 120, 140, 160}}, {15, {15, 18, 21, 24}}, {7, {7, 8, 9, 11, 12, 14}}};
    for (auto& c : cases)
        for (int level = 0; level < static_cast<int>(c.prices.size()); ++level)
            EXPECT_EQ(PayManager::GetRoleCostAmount(c.base, level), c.prices[static_cast<std::size_t>(level)])
                << c.base << " at level " << level;
}

// A reward is the base plus the per-layer coins times the layer: 5 + 3 * 5 = 20 for level 0 at
// layer 5. A loss reduces the layer part alone: level 1 at layer 7 pays 8 + 28 / 2 = 22.
TEST_F(ProgressionTest, RewardsFollowTheLevelAndTheLayerReached) {
    // The shipped levels' numbers (base, per layer, share kept on a loss, video):
    // 0: 5, 3, 50 %, 20   1: 8, 4, 50 %, 25   3: 15, 8, 50 %, 35.
    EXPECT_EQ(PayManager::GetSummaryCoin(0, 5, true), 20);
    // Half of 9 is cut to 4, and the base 5 makes 9; halving the whole 14 would pay 7.
    EXPECT_EQ(PayManager::GetSummaryCoin(0, 3, false), 9) << "half of 9, truncated, on the base";
    EXPECT_EQ(PayManager::GetSummaryCoin(1, 7, false), 22);
    EXPECT_EQ(PayManager::GetSummaryCoin(3, 6, true), 63);
    EXPECT_EQ(PayManager::GetSummaryCoin(2, 0, false), 10) << "a defeat at layer 0 pays the base";
    EXPECT_THROW(PayManager::GetSummaryCoin(9, 1, true), Engine::KeyNotFoundError);
    EXPECT_EQ(PayManager::GetAdCoin(), 20) << "the highest unlocked level is the first";
    EXPECT_EQ(PayManager::GetAdCopper(), 20);
}

// Looking up upgrade data is not a pure read: a missing record is created with its five role
// properties at level 0 and added to the user's list.
TEST_F(ProgressionTest, FirstLaunchStartsEmptyAndTheFirstLookupCreatesZeroLevels) {
    auto& user = UserManager::Instance();
    EXPECT_EQ(user.Coin(), 0);
    EXPECT_TRUE(user.UserRoleDataList().empty());
    EXPECT_EQ(user.CurrentRoleId(), 1);
    EXPECT_EQ(user.CurrentModelId(), 3);
    auto& data = user.GetProfessionUpgradeDataOfId(2);
    EXPECT_EQ(data.RoleAdditionalDic.Count(), 5u);
    for (auto& [p, level] : data.RoleAdditionalDic) EXPECT_EQ(level, 0);
    EXPECT_EQ(user.UserRoleDataList().size(), 1u) << "only profession 2's record is made";
    EXPECT_EQ(PayManager::GetRoleCostAmountOfId(2, RolePropertyEnum::Hp),
              user.GetProfessionUpgradeConfigOfId(2)->GetPropertyCost(RolePropertyEnum::Hp)->value);

    auto& level = LevelManager::Instance();
    EXPECT_EQ(level.CurrentData().id, 0);
    // The content has more levels, but HasNextLevel stays false until the next one is unlocked.
    EXPECT_FALSE(level.HasNextLevel());
    EXPECT_FALSE(level.HasLastLevel());
}

TEST_F(ProgressionTest, BoughtLevelsRaiseTheEffectiveValuesAndPersist) {
    auto& user = UserManager::Instance();
    auto& data = user.GetProfessionUpgradeDataOfId(1);
    data.RoleAdditionalDic[RolePropertyEnum::Hp] = 3;
    data.PlayerAdditionalDic[PlayerPropertyEnum::Copper] = 1;
    user.SaveUserRoleData();
    // This must be a copy: with a reference, the later check would compare the loaded record with
    // itself.
    auto base = *user.GetProfessionConfigOfId(1);
    auto calculated = user.CreateProfessionDataCalculateOfId(1);
    auto* table = user.GetProfessionUpgradeConfigOfId(1);
    auto valueOf = [](auto& list, RolePropertyEnum p) {
        for (auto& e : list)
            if (e.propertyEnum == p)
                return e.value;
        return -1;
    };
    EXPECT_EQ(valueOf(calculated.propertyConfigs, RolePropertyEnum::Hp),
              valueOf(base.propertyConfigs, RolePropertyEnum::Hp) +
                  3 * table->GetProperty(RolePropertyEnum::Hp)->value);
    EXPECT_EQ(valueOf(calculated.propertyConfigs, RolePropertyEnum::Atk),
              valueOf(base.propertyConfigs, RolePropertyEnum::Atk));
    EXPECT_EQ(*user.GetProfessionConfigOfId(1), base) << "the loaded record is never changed";

    // The key is the manager's full name with the item's name straight after it, without a
    // separator. A change to either would leave existing data unread.
    auto stored = nlohmann::json::parse(
        Engine::Prefs::GetString("Runtime.GameLogic.Managers.UserManagerUserRoleDataList"));
    EXPECT_EQ(stored[0]["id"], 1);
    EXPECT_EQ(stored[0]["RoleAdditionalDic"]["Hp"], 3);
    EXPECT_EQ(stored[0]["PlayerAdditionalDic"]["Copper"], 1);

    user.SetCurrentRoleId(3);
    // A price of 0 succeeds on an empty balance, 50 out of 50 leaves exactly 0, and 1 out of 0 is
    // refused with a tip dialog.
    EXPECT_TRUE(user.TryCost(0));
    user.AddCoin(50);
    EXPECT_TRUE(user.TryCost(50));
    EXPECT_EQ(user.Coin(), 0);
    EXPECT_FALSE(user.TryCost(1));
    auto* tip = Engine::World::Current().FindObjectOfType<Runtime::Utils::TipUtil::TipDialog>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->InfoText()->GetText(), "金币不足");

    // A new process reads the same choices back.
    user.InitUserData();
    EXPECT_EQ(user.CurrentRoleId(), 3);
    EXPECT_EQ(user.GetProfessionUpgradeDataOfId(1).RoleAdditionalDic[RolePropertyEnum::Hp], 3);
}

// A defeat pays too: 11, then 11 + 22 = 33. A win unlocks a level when the run was on the highest
// unlocked one; since level 0 stays selected, the second win is below the new maximum of 1.
TEST_F(ProgressionTest, TheEndOfARunPaysItsRewardAndWinningTheHighestLevelUnlocksTheNext) {
    auto& save = BattleSaveManager::Instance();
    save.FinishRun(false, 11);
    EXPECT_EQ(UserManager::Instance().Coin(), 11);
    auto& level = LevelManager::Instance();
    EXPECT_EQ(level.UserMaxLevelId(), 0) << "a defeat unlocks nothing";
    save.FinishRun(true, 22);
    EXPECT_EQ(UserManager::Instance().Coin(), 33);
    EXPECT_EQ(level.UserMaxLevelId(), 1);
    EXPECT_TRUE(level.HasNextLevel());
    EXPECT_EQ(level.CurrentData().id, 0) << "the selection does not move";
    save.FinishRun(true, 22);
    EXPECT_EQ(level.UserMaxLevelId(), 1) << "replaying an earlier level unlocks nothing";
    EXPECT_EQ(Engine::Prefs::GetInt("Runtime.GameLogic.Managers.LevelManageruserMaxLevelId"), 1);
}

// With separate flushes, a process that ended between them could keep the coins and the save, and
// the same run could be paid twice.
TEST_F(ProgressionTest, TheRewardTheUnlockAndTheDeletedSaveBecomeDurableInOneFlush) {
    std::vector<nlohmann::json> flushed;
    // The observer captures a local by reference, so it must be taken off before the test returns.
    Engine::Prefs::SetFlushObserver(
        [&](const std::string& bytes) { flushed.push_back(nlohmann::json::parse(bytes)); });
    BattleSaveManager::Instance().FinishRun(true, 22);
    Engine::Prefs::SetFlushObserver({});
    ASSERT_EQ(flushed.size(), 1u);
    std::map<std::string, nlohmann::json> entries;
    for (auto& entry : flushed[0]["entries"]) entries[entry[0]] = entry[2];
    EXPECT_EQ(entries["Runtime.GameLogic.Managers.UserManagerCoin"], 22);
    EXPECT_EQ(entries["Runtime.GameLogic.Managers.LevelManageruserMaxLevelId"], 1);
    EXPECT_EQ(entries["Runtime.GameLogic.Managers.BattleSaveManagerhasSaved"], "False");
}

TEST_F(ProgressionTest, ABalanceSaturatesAndABuyingDialogCanDeferTheFlush) {
    auto& user = UserManager::Instance();
    // The sum 2147483700 is 53 above the largest 32-bit int.
    user.AddCoin(2147483600);
    user.AddCoin(100);
    EXPECT_EQ(user.Coin(), 2147483647) << "saturates instead of wrapping";
    int flushes = 0;
    Engine::Prefs::SetFlushObserver([&](const std::string&) { ++flushes; });
    // With false the balance changes without a flush, and the caller owes one. The price and the
    // bought level can then be written together.
    EXPECT_TRUE(user.TryCost(47, false));
    EXPECT_EQ(flushes, 0);
    user.SaveUserRoleData();
    EXPECT_EQ(flushes, 1);
    Engine::Prefs::SetFlushObserver({});
}

TEST_F(ProgressionTest, WinningTheLastLevelOnTheHighestTierOpensTheNextTierWhichSurvivesARestart) {
    auto& save = BattleSaveManager::Instance();
    auto& level = LevelManager::Instance();
    // Tier 7, chosen below, must exist in the content, so that the cut to 2 shows that it is not
    // opened rather than missing.
    ASSERT_GE(level.TierCount(), 10);
    // Storing the unlocked level directly saves winning them one by one; UpdateCurrent makes the
    // manager read it.
    StorageExtensions::SaveInt(&level, "userMaxLevelId", level.MaxLevelIndex(), true);
    level.UpdateCurrent();
    EXPECT_EQ(level.UserMaxTier(), 0);
    level.SetCurrentData(*level.Levels().Find(level.MaxLevelIndex() - 1));
    save.FinishRun(true, 1);
    EXPECT_EQ(level.UserMaxTier(), 0) << "a level below the last opens no tier";
    level.SetCurrentData(*level.Levels().Find(level.MaxLevelIndex()));
    save.FinishRun(false, 1);
    EXPECT_EQ(level.UserMaxTier(), 0) << "a defeat opens nothing";
    save.FinishRun(true, 1);
    save.FinishRun(true, 1);
    EXPECT_EQ(level.UserMaxTier(), 1) << "the second win was on tier 0 again: the chosen tier did not move";
    level.SetCurrentTier(1);
    save.FinishRun(true, 1);
    EXPECT_EQ(level.UserMaxTier(), 2);
    level.SetCurrentTier(7);
    EXPECT_EQ(level.CurrentTier(), 2) << "only opened tiers can be chosen";
    level.SetCurrentTier(0);
    save.FinishRun(true, 1);
    EXPECT_EQ(level.UserMaxTier(), 2) << "a lower tier's win opens nothing";

    // What a new process reads back.
    EXPECT_EQ(Engine::Prefs::GetInt("Runtime.GameLogic.Managers.LevelManageruserMaxTier"), 2);
    level.UpdateCurrent();
    EXPECT_EQ(level.CurrentTier(), 2) << "a start chooses the highest opened tier";
}

// TierCount is itself a valid tier, as 0 means no rules and tiers run from 1. The lowered number
// is written back, so the next start reads one in range.
TEST_F(ProgressionTest, AStoredTierBeyondTheContentIsLoweredToTheLastAndToldOnce) {
    auto& level = LevelManager::Instance();
    StorageExtensions::SaveInt(&level, "userMaxTier", 999, true);
    level.UpdateCurrent();
    EXPECT_EQ(level.UserMaxTier(), level.TierCount());
    EXPECT_EQ(Engine::Prefs::GetInt("Runtime.GameLogic.Managers.LevelManageruserMaxTier"), level.TierCount());
}

// Rules add up: tier n has n lines, and without its last line the list equals that of the tier
// below.
TEST_F(ProgressionTest, TierZeroChangesNothingAndEachTierKeepsTheRulesBelowIt) {
    auto& level = LevelManager::Instance();
    const Runtime::Data::TierRules none = level.RulesOf(0);
    EXPECT_EQ(none, Runtime::Data::TierRules{});
    Runtime::Data::TierRules below = none;
    for (int tier = 1; tier <= level.TierCount(); ++tier) {
        const Runtime::Data::TierRules rules = level.RulesOf(tier);
        ASSERT_EQ(rules.lines.size(), static_cast<std::size_t>(tier));
        EXPECT_EQ(std::vector(rules.lines.begin(), rules.lines.end() - 1), below.lines);
        EXPECT_GT(rules.rewardPercent, below.rewardPercent) << "tier " << tier << " pays more";
        // Each rule only ever makes the run harder.
        EXPECT_GE(rules.enemyPercent, below.enemyPercent);
        EXPECT_GE(rules.bossPercent, below.bossPercent);
        EXPECT_GE(rules.enemySkillLevels, below.enemySkillLevels);
        EXPECT_GE(rules.fewerOffers, below.fewerOffers);
        EXPECT_GE(rules.pricePercent, below.pricePercent);
        // The direction is reversed here because less copper makes a run harder.
        EXPECT_LE(rules.copperPercent, below.copperPercent);
        EXPECT_NE(rules, below) << "tier " << tier << " adds a rule";
        below = rules;
    }
    // After the loop `below` holds the last tier's rules.
    EXPECT_EQ(level.RulesOf(level.TierCount() + 5), below) << "past the last tier is the last";
}

}  // namespace
