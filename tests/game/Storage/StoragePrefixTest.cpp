// The key prefix of every storage user is part of the stored format.
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/ThirdInterface/PlatformManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace {

using namespace Runtime;
using Quenda::Toolkit::StorageUtils::IStorageUser;
using Quenda::Toolkit::StorageUtils::StorageExtensions;

// A changed string in the table means that values already stored under the old key are no longer
// found. The names are therefore fixed text here and are not derived from the classes, which would
// let a rename pass unnoticed.
TEST(StoragePrefixTest, EveryOwnerPrefixesItsKeysWithItsQualifiedClassName) {
    // Declared before the objects below, so it outlives them.
    TestWorld test;
    // Components on an object outside any scene: no creation step runs, only the key is asked.
    Engine::SceneObject detached("detached");
    GameLogic::ThirdInterface::PlatformManager platform;
    // Some users are reached through their own Instance, the others are created on the detached
    // object or on the stack. The table holds plain pointers, which stay good because these owners
    // live until the end of the test.
    const std::pair<const IStorageUser*, const char*> table[] = {
        {&detached.AddComponent<GameLogic::Managers::UserManager>(),
         "Runtime.GameLogic.Managers.UserManager"},
        {&GameLogic::Managers::LevelManager::Instance(), "Runtime.GameLogic.Managers.LevelManager"},
        {&detached.AddComponent<GameLogic::Managers::SoundManager>(),
         "Runtime.GameLogic.Managers.SoundManager"},
        {&GameLogic::Managers::BattleSaveManager::Instance(), "Runtime.GameLogic.Managers.BattleSaveManager"},
        {&platform, "Runtime.GameLogic.ThirdInterface.PlatformManager"},
        {&detached.AddComponent<BattleLogic::Managers::BattleManager>(),
         "Runtime.BattleLogic.Managers.BattleManager"},
        {&detached.AddComponent<BattleLogic::Managers::RoleManager>(),
         "Runtime.BattleLogic.Managers.RoleManager"},
        {&detached.AddComponent<BattleLogic::Managers::SkillManager>(),
         "Runtime.BattleLogic.Managers.SkillManager"},
        {&detached.AddComponent<BattleLogic::Managers::BattlePlayerManager>(),
         "Runtime.BattleLogic.Managers.BattlePlayerManager"},
    };
    // Prefix and key are joined without a separator: "Runtime.GameLogic.Managers.UserManager" and
    // "Coin" give "Runtime.GameLogic.Managers.UserManagerCoin".
    for (auto& [user, prefix] : table)
        EXPECT_EQ(StorageExtensions::GetKey(user, "Coin"), std::string(prefix) + "Coin");
}

TEST(BattleSaveManagerTest, TheFlagIsReadOnceAndDeletingItIsDurableAtOnce) {
    TestWorld test;
    using GameLogic::Managers::BattleSaveManager;
    // Has to be set before the first Instance call, which reads it. The spaces and the small
    // letter show that the flag is read leniently, although it is written as "False" below.
    Engine::Prefs::SetString("Runtime.GameLogic.Managers.BattleSaveManagerhasSaved", " true ");
    EXPECT_TRUE(BattleSaveManager::Instance().HasSave());
    BattleSaveManager::Instance().DeleteSave();
    EXPECT_FALSE(BattleSaveManager::Instance().HasSave());
    // Read straight from the store, so it proves that DeleteSave wrote the flag and did not merely
    // change the manager's memory.
    EXPECT_EQ(Engine::Prefs::GetString("Runtime.GameLogic.Managers.BattleSaveManagerhasSaved"), "False");
    // Without this the old instance would go on answering from what it read earlier and would not
    // see "maybe".
    BattleSaveManager::Dispose();
    // A flag that is neither would fail every start: it reads as no save, and says so.
    Engine::Prefs::SetString("Runtime.GameLogic.Managers.BattleSaveManagerhasSaved", "maybe");
    EXPECT_FALSE(BattleSaveManager::Instance().HasSave());
    EXPECT_TRUE(test.Logged(Engine::LogType::Warning, "BattleSaveManagerhasSaved"));
}

}  // namespace
