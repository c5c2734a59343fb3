/*
 * Loads the level records into a map by id and keeps the highest unlocked id in the store in step
 * with them. Init fills the map through a routine, and UpdateCurrent then reads the stored id and
 * selects its level. Win raises that id by one and caps it with MaxLevelIndex, a count minus one,
 * so level ids must run from 0 without gaps.
 */
#include "Runtime/GameLogic/Managers/LevelManager.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/PendingNotice.h"
#include "engine/core/Errors.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::Managers {

using Quenda::Toolkit::StorageUtils::StorageExtensions;

void LevelManager::Init(std::function<void()> finishAction) {
    // Captures finishAction by value, since loading may outlast the call to Init.
    auto done = [this, finishAction] {
        if (finishAction)
            finishAction();
        UpdateCurrent();
    };
    GameManager::Instance().StartRoutine(Utils::AssetsLoadUtil::LoadAllAssetSync<Data::LevelData>(
        "Level0", [this](auto level) { levels.Add(level->Value.id, level->Value); }, done));
}

void LevelManager::UpdateCurrent() {
    // The present value is the default, so a missing key changes nothing.
    userMaxLevelId = StorageExtensions::GetInt(this, "userMaxLevelId", userMaxLevelId);
    if (!levels.Find(userMaxLevelId) && levels.Find(0)) {
        Utils::PendingNotice::ValueDropped(StorageExtensions::GetKey(this, "userMaxLevelId"),
                                           "no level has the id " + std::to_string(userMaxLevelId));
        userMaxLevelId = 0;
        StorageExtensions::SaveInt(this, "userMaxLevelId", userMaxLevelId, false);  // told once
    }
    const Data::LevelData* level = levels.Find(userMaxLevelId);
    if (!level)
        throw Engine::KeyNotFoundError("No level with id " + std::to_string(userMaxLevelId));
    currentData = *level;
}

// With four levels the cap is 3: winning level 2 while 2 is the highest unlocks 3, winning 3 stays
// at 3, and replaying level 1 returns early.
void LevelManager::Win(bool isSave) {
    auto* battle = BattleLogic::Managers::BattleManager::Current();
    int playedId = battle ? battle->LevelData().id : currentData.id;
    if (playedId != userMaxLevelId)
        return;
    userMaxLevelId = std::min(MaxLevelIndex(), userMaxLevelId + 1);
    StorageExtensions::SaveInt(this, "userMaxLevelId", userMaxLevelId, isSave);
}

}  // namespace Runtime::GameLogic::Managers
