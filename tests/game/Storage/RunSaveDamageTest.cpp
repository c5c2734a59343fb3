// Stored data that cannot be used, met at start-up and at the start of a run: the game never
// stops or shows an empty screen; it logs the key, goes on with the default (a damaged run save
// is deleted) and tells the player once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/SceneBattle.h"
#include "Runtime/Utils/PendingNotice.h"
#include "Runtime/Utils/SimpleTip.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "support/GameStart.h"
#include "support/TestWorld.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace {

using namespace Runtime;
using GameLogic::Managers::BattleSaveManager;
using GameLogic::Managers::LevelManager;
using GameLogic::Managers::UserManager;

// Prefixes of the stored keys. A field name is joined on without a separator, so the prefix and
// the field must match what the manager reads; otherwise a test would damage a value that nobody
// loads.
const std::string Battle = "Runtime.BattleLogic.Managers.BattleManager";
const std::string Roles = "Runtime.BattleLogic.Managers.RoleManager";
const std::string Skills = "Runtime.BattleLogic.Managers.SkillManager";
const std::string Player = "Runtime.BattleLogic.Managers.BattlePlayerManager";
const std::string Save = "Runtime.GameLogic.Managers.BattleSaveManager";
// Built from Save, which must stay above it: constants in one source file are initialised in the
// order of their definition.
const std::string Flag = Save + "hasSaved";

// Gives an empty text when there is no tip, no text component or the tip is hidden. Comparing the
// result with a message therefore checks that the tip is showing as well as its words.
std::string TipText() {
    auto* tip = Utils::SimpleTip::Instance();
    return tip && tip->TipText() && tip->GetSceneObject().ActiveSelf() ? tip->TipText()->GetText() : "";
}

class RunSaveDamageTest : public ::testing::Test {
  protected:
    // The game is already running at home when a test writes its save. If home is not reached
    // within 600 steps, the fatal failure here keeps the test body from running.
    void SetUp() override {
        SignIn();
        StartGame(test);
        ASSERT_TRUE(test.StepUntil(AtHome, 600));
    }

    // A sound save of level 0 at its second node: a wounded hero with one skill and some copper.
    void WriteSave() {
        // Rewrites each key that the damage cases replace, so a loop can call this again and start
        // from sound values. The random state and the landscape are left out on purpose.
        const auto& user = UserManager::Instance();
        Engine::Prefs::SetInt(Battle + "currentLayer", 1);
        // Serialised from the loaded level, so the text follows the level's current content and
        // shape. The layer counts from 0, which makes 1 the second node.
        Engine::Prefs::SetString(Battle + "levelData", Quenda::Toolkit::StorageUtils::ToJsonText(
                                                           *LevelManager::Instance().Levels().Find(0)));
        Engine::Prefs::SetString(
            Roles + "saveCurrent",
            R"({"Hp":50,"Atk":12,"CriticalStrikeRate":5,"CriticalStrikeDamage":150,"HpRecover":2})");
        Engine::Prefs::SetString(
            Roles + "saveOrigin",
            R"({"Hp":120,"Atk":12,"CriticalStrikeRate":5,"CriticalStrikeDamage":150,"HpRecover":2})");
        Engine::Prefs::SetString(Roles + "savePlayerModel", user.GetProfessionConfigOfId(1)->modelKey);
        Engine::Prefs::SetString(Skills + "PlayerSkills", R"({"1":1})");
        Engine::Prefs::SetString(Player + "playerProperties", R"({"Copper":37})");
        Engine::Prefs::SetString(Flag, "True");
    }
    // Starts the saved run as the home window's "continue" does.
    void Continue() {
        // Call this after the save is written. Logs are cleared so that later counts cover the
        // resume alone. Two waits are needed: right after the event the game is still at home, so
        // waiting at once for battle or home would end before anything had happened. A failed
        // ASSERT leaves just this helper, so callers check for themselves where the game ended up.
        BattleSaveManager::Dispose();  // the flag is read when the manager is made
        test.ClearLogs();
        EventDefine::SceneEventDefine::ChangeToBattleScene::SendEventMessage();
        ASSERT_TRUE(test.StepUntil([] { return !AtHome(); }, 600));
        ASSERT_TRUE(test.StepUntil([] { return InBattle() || AtHome(); }, 600));
    }

    TestWorld test;
};

TEST_F(RunSaveDamageTest, ASoundSaveResumesWithItsOwnValues) {
    WriteSave();
    Continue();
    ASSERT_TRUE(InBattle());
    auto hero = BattleLogic::Managers::RoleManager::Instance().PlayerRole();
    ASSERT_TRUE(hero);
    // The stored current value is 50 and the origin 120, so a resume that refilled the hero would
    // fail here.
    EXPECT_EQ(hero->Current.At(Data::RolePropertyEnum::Hp), 50);
    EXPECT_EQ(BattleLogic::Managers::BattleManager::Instance().CurrentLayer(), 1);
    EXPECT_EQ(BattleLogic::Managers::BattlePlayerManager::Instance().GetProperty(
                  Data::PlayerPropertyEnum::Copper, 0),
              37);
    EXPECT_EQ(BattleLogic::Managers::SkillManager::Instance().PlayerSkills().Count(), 1u);
    // WriteSave stores no random state. A missing one must pass silently, unlike the malformed one
    // in the next test.
    EXPECT_EQ(test.CountLogs(Engine::LogType::Warning), 0u) << "a save from before the draws were kept";
}

// The run is worth more than its draws: one whose random state does not read resumes with a
// warning, drawing on from where the source stands.
TEST_F(RunSaveDamageTest, ASaveWhoseDrawsDoNotReadStillResumes) {
    WriteSave();
    // The last part is not a number, so the state cannot be read as a whole. The landscape is
    // replaced too, yet the test allows exactly one warning, the one about the random state.
    Engine::Prefs::SetString(Save + "randomState", "12 34 x");
    Engine::Prefs::SetString(Save + "landscape", "Atlantis");
    Continue();
    ASSERT_TRUE(InBattle());
    EXPECT_EQ(BattleLogic::Managers::BattleManager::Instance().CurrentLayer(), 1);
    EXPECT_TRUE(test.Logged(Engine::LogType::Warning, "随机状态"));
    EXPECT_EQ(test.CountLogs(Engine::LogType::Warning), 1u);
}

TEST_F(RunSaveDamageTest, ADamagedSaveIsDeletedAndThePlayerIsSentHomeWithATip) {
    // Each row replaces one key of a sound save, so a failure points at that value. Valid layers
    // run from 0 to the node count minus 1, hence the rows for -1, the count itself and 99. The
    // count 4294967297 is 2^32 + 1: cut to 32 bits it would become a plausible 1. The model key
    // with a trailing letter would pass a lenient parser that stops after the digits.
    const struct {
        std::string key, value, what;
    } cases[] = {
        {Battle + "levelData", "{", "JSON cut short"},
        {Battle + "levelData", "[1]", "wrong shape"},
        {Battle + "levelData", R"({"id":99,"levelNodes":[{"nodeType":0,"nodeIds":[1]}]})",
         "a level that no longer exists"},
        {Battle + "levelData",
         R"({"id":0,"levelNodes":[{"nodeType":0,"nodeIds":[1]},{"nodeType":0,"nodeIds":[999]}]})",
         "an enemy that does not exist"},
        {Battle + "currentLayer", "99", "a layer past the level's end"},
        {Battle + "currentLayer",
         std::to_string(LevelManager::Instance().Levels().Find(0)->levelNodes.size()),
         "a layer one past the last node"},
        {Battle + "currentLayer", "-1", "a layer before the first node"},
        {Skills + "PlayerSkills", R"({"999":1})", "a skill that does not exist"},
        {Skills + "PlayerSkills", R"({"53":1})", "an enemy's own skill"},
        {Skills + "PlayerSkills", R"({"1":4294967297})", "a count past 32 bits"},
        {Roles + "saveCurrent", R"({"Hp":0,"Atk":12})", "a dead hero"},
        {Roles + "saveCurrent", R"({"Hpx":50})", "a property name"},
        {Roles + "saveCurrent", "{}", "a hero without hit points"},
        {Roles + "saveOrigin", R"({"Atk":12,"CriticalStrikeRate":5,"CriticalStrikeDamage":150,"HpRecover":2})",
         "every property but hit points"},
        {Roles + "savePlayerModel", "Unit12x", "a model key read strictly"},
        {Roles + "savePlayerModel", "Unit999", "a model that does not exist"},
        {Player + "playerProperties", R"({"Copper":"many"})", "copper as text"},
        {Player + "playerProperties", R"({"Copper":-5})", "negative copper"},
    };
    // The cases share one running game. A case ends at home with its save deleted, which is where
    // the next one has to start; WriteSave then sets the flag to True again and repairs the key
    // damaged before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave();
        // The layer is stored as an integer and the other keys as text. Writing it with SetString
        // would test a wrong type instead of a wrong number.
        if (c.key == Battle + "currentLayer")
            Engine::Prefs::SetInt(c.key, std::stoi(c.value));
        else
            Engine::Prefs::SetString(c.key, c.value);
        Continue();
        EXPECT_TRUE(AtHome()) << "never an empty battle screen";
        // Checks the manager in memory; the next line checks the stored flag, which is what a new
        // manager would read.
        EXPECT_FALSE(BattleSaveManager::Instance().HasSave());
        EXPECT_EQ(Engine::Prefs::GetString(Flag), "False") << "not offered at the next launch";
        EXPECT_TRUE(test.Logged(Engine::LogType::Warning, c.key));
        EXPECT_EQ(TipText(), "存档已损坏，无法恢复上次的旅程");
        EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
    }
}

// Values of the player's progress that cannot be: logged, the default, one tip at home.
TEST(StoredValueTest, UnusableValuesFallBackToTheirDefaultsWithOneTip) {
    // Holds one damaged value per row, either a number or a text. The expectations below are
    // shared by the rows, so they must also hold for the values a row leaves alone.
    const struct {
        std::string key;
        int intValue;
        std::string textValue;
        std::string what;
    } cases[] = {
        {"Runtime.GameLogic.Managers.UserManagerCurrentRoleId", 99, "", "a profession id that names none"},
        {"Runtime.GameLogic.Managers.UserManagerCurrentRoleId", -1, "", "a negative profession id"},
        {"Runtime.GameLogic.Managers.UserManagerCoin", -40, "", "negative coins"},
        {"Runtime.GameLogic.Managers.LevelManageruserMaxLevelId", 99, "", "a level past the last"},
        {"Runtime.GameLogic.Managers.LevelManageruserMaxLevelId", -1, "", "a negative level"},
        {"Runtime.GameLogic.Managers.LevelManageruserMaxTier", 99, "", "a tier past the last"},
        {"Runtime.GameLogic.Managers.LevelManageruserMaxTier", -1, "", "a negative tier"},
        {"Runtime.GameLogic.Managers.UserManagerUserRoleDataList", 0, R"({"id":1})",
         "the list of the wrong shape"},
        {"Runtime.GameLogic.Managers.UserManagerUserRoleDataList", 0,
         R"([{"id":1,"RoleAdditionalDic":{"Hp":-3},"PlayerAdditionalDic":{}}])", "a negative level bought"},
        {Flag, 0, "maybe", "a flag that is neither True nor False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, because these values are read at start-up. The order matters:
        // sign in, damage the value, then start the game.
        TestWorld test;
        SignIn();
        // Rows without a text are written as integers; in the others intValue is ignored.
        if (c.textValue.empty())
            Engine::Prefs::SetInt(c.key, c.intValue);
        else
            Engine::Prefs::SetString(c.key, c.textValue);
        StartGame(test);
        ASSERT_TRUE(test.StepUntil(AtHome, 600)) << "start-up stopped";
        auto& user = UserManager::Instance();
        EXPECT_EQ(user.CurrentRoleId(), 1);
        EXPECT_GE(user.Coin(), 0);
        EXPECT_EQ(LevelManager::Instance().UserMaxLevelId(), 0);
        EXPECT_GE(LevelManager::Instance().UserMaxTier(), 0);
        // The tier may equal the tier count, so the upper bound is inclusive.
        EXPECT_LE(LevelManager::Instance().UserMaxTier(), LevelManager::Instance().TierCount());
        // Matters for the row with a bought level of -3. With an empty list the loop checks
        // nothing, which is fine for a default without entries.
        for (auto& data : user.UserRoleDataList())
            for (auto& [p, level] : data.RoleAdditionalDic) EXPECT_GE(level, 0);
        // A flag that is neither True nor False counts as no save.
        EXPECT_FALSE(BattleSaveManager::Instance().HasSave());
        EXPECT_TRUE(test.Logged(Engine::LogType::Warning, c.key));
        EXPECT_EQ(TipText(), "部分存档数据无效，已恢复默认值");
        EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
        EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 0u);

        // The default was written back: the next launch reads it without a word.
        test.ClearLogs();
        // Makes the managers load again within the same world. The last Instance() call is there
        // for its effect: the flag is read when the manager is made, so it must follow Dispose().
        user.InitUserData();
        LevelManager::Instance().UpdateCurrent();
        BattleSaveManager::Dispose();
        BattleSaveManager::Instance();
        EXPECT_EQ(test.CountLogs(Engine::LogType::Warning), 0u);
    }
}

TEST(StoredValueTest, ATimeScaleThatIsNoSpeedPlaysAtNormalSpeed) {
    // Zero would freeze game time and a negative scale has no meaning as a speed. NaN compares
    // false with every bound, so a check written as "too small or too large" lets it through. 1e30
    // is finite and positive, so it needs an upper limit.
    for (float scale : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        SCOPED_TRACE(scale);
        TestWorld test;
        SignIn();
        Engine::Prefs::SetFloat("Runtime.BattleLogic.Managers.BattleManagertimeScale", scale);
        StartGame(test);
        ASSERT_TRUE(test.StepUntil(AtHome, 600));
        // The test goes on into battle because the scale belongs to the battle manager, and it is
        // there that normal speed must hold.
        EventDefine::SceneEventDefine::ChangeToBattleScene::SendEventMessage();
        ASSERT_TRUE(test.StepUntil(InBattle, 600));
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(test.Logged(Engine::LogType::Warning, "BattleManagertimeScale"));
        EXPECT_EQ(TipText(), "部分存档数据无效，已恢复默认值");
    }
}

TEST(StoredValueTest, AStoreThatCannotBeWrittenIsToldOnceAndThePlayerPlaysOn) {
    TestWorld test;
    // Must be a writable array: mkdtemp replaces the six X in place and returns null on failure.
    char pattern[] = "/tmp/unwritable-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The store is opened while its folder exists and the folder is removed afterwards. In the
    // other order opening could already fail, and the test would not reach the failing writes.
    ASSERT_TRUE(Engine::Prefs::Open(pattern));
    std::filesystem::remove_all(pattern);  // the folder is gone: every flush fails
    SignIn();
    StartGame(test);
    ASSERT_TRUE(test.StepUntil(AtHome, 600));
    EXPECT_EQ(TipText(), "无法保存存档，本次进度不会保留");
    EventDefine::SceneEventDefine::ChangeToBattleScene::SendEventMessage();
    ASSERT_TRUE(test.StepUntil(InBattle, 600)) << "the player plays without saving";
    // An empty pending text shows that no second notice is waiting after the tip at home, even
    // though the player has moved on to battle.
    EXPECT_EQ(Utils::PendingNotice::PendingText(), "") << "told once";
}

}  // namespace
