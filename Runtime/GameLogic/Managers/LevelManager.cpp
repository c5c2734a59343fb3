/*
 * Loads the level and tier tables, restores the player's unlocked progress from the store and
 * advances it after victories. Init chains two asynchronous loads into the maps, and UpdateCurrent
 * then checks the stored numbers against them, so it needs both maps filled. Win moves the
 * unlocked level and tier forward, while the selection for the next run is kept in separate
 * fields.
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
    // finishAction runs before the stored progress is read, so it must not rely on CurrentData or
    // the unlocked values.
    auto done = [this, finishAction] {
        if (finishAction)
            finishAction();
        UpdateCurrent();
    };
    auto loadTiers = [this, done] {
        GameManager::Instance().StartRoutine(Utils::AssetsLoadUtil::LoadAllAssetSync<Data::TierData>(
            "Tier1", [this](auto tier) { tiers.Add(tier->Value.id, tier->Value); }, done));
    };
    GameManager::Instance().StartRoutine(Utils::AssetsLoadUtil::LoadAllAssetSync<Data::LevelData>(
        "Level0", [this](auto level) { levels.Add(level->Value.id, level->Value); }, loadTiers));
}

void LevelManager::UpdateCurrent() {
    userMaxLevelId = StorageExtensions::GetInt(this, "userMaxLevelId", userMaxLevelId);
    // Falling back needs a level with id 0. Without one the stored id stays untouched in the store
    // and the lookup below throws.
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

    userMaxTier = StorageExtensions::GetInt(this, "userMaxTier", userMaxTier);
    // Tier 0 is valid besides the loaded ones, so the range includes TierCount. With 3 tiers, 0 to
    // 3 pass and a stored 5 becomes 3.
    if (userMaxTier < 0 || userMaxTier > TierCount()) {
        Utils::PendingNotice::ValueDropped(StorageExtensions::GetKey(this, "userMaxTier"),
                                           "no tier " + std::to_string(userMaxTier));
        userMaxTier = std::clamp(userMaxTier, 0, TierCount());
        StorageExtensions::SaveInt(this, "userMaxTier", userMaxTier, false);  // told once
    }
    currentTier = userMaxTier;
}

void LevelManager::SetCurrentTier(int tier) {
    currentTier = std::clamp(tier, 0, userMaxTier);
}

void LevelManager::Win(bool isSave) {
    auto* battle = BattleLogic::Managers::BattleManager::Current();
    // A current battle decides what was played, because the home screen selection can differ from
    // it.
    const int playedId = battle ? battle->LevelData().id : currentData.id;
    const int playedTier = battle ? battle->Tier() : currentTier;
    // Ids are compared with count minus one, so they must run from 0 without gaps. With 10 levels
    // and 3 tiers, winning level 9 on tier 1 while tier 1 is the highest unlocks tier 2; on tier 3
    // nothing changes.
    if (playedId == MaxLevelIndex() && playedId == userMaxLevelId && playedTier == userMaxTier &&
        userMaxTier < TierCount()) {
        ++userMaxTier;
        StorageExtensions::SaveInt(this, "userMaxTier", userMaxTier, isSave);
    }
    if (playedId != userMaxLevelId)
        return;
    // At the last level the minimum keeps the id in range: with 10 levels, 9 stays 9.
    userMaxLevelId = std::min(MaxLevelIndex(), userMaxLevelId + 1);
    StorageExtensions::SaveInt(this, "userMaxLevelId", userMaxLevelId, isSave);
}

}  // namespace Runtime::GameLogic::Managers
