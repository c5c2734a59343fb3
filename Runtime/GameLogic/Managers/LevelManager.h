#pragma once
#include <functional>

#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/TierData.h"
#include "Runtime/Data/TierRules.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/Singleton.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::GameLogic::Managers {

// The game's levels and the tiers beyond the last one, the highest level and tier the player has
// unlocked (persisted) and the level and tier chosen on the home screen for the next run (not
// persisted; a start chooses the highest unlocked).
class LevelManager : public Quenda::Toolkit::SingletonUtils::Singleton<LevelManager>,
                     public Quenda::Toolkit::StorageUtils::IStorageUser {
    QUENDA_STORAGE_USER("Runtime.GameLogic.Managers", "LevelManager")

    // Loads every level and tier on the routine host, then calls finishAction and UpdateCurrent.
    void Init(std::function<void()> finishAction);
    // A stored level id that names no level is reported and replaced by the first level; a
    // stored tier beyond the loaded ones is reported and lowered to the last one.
    void UpdateCurrent();
    // Unlocks the next level after a victory of the highest unlocked one, and the next tier after
    // a victory of the last level on the highest unlocked tier; isSave false leaves the flush to
    // the end-of-run step (BattleSaveManager::FinishRun).
    void Win(bool isSave = true);

    const Quenda::Toolkit::OrderedMap<int, Data::LevelData>& Levels() const { return levels; }
    const Data::LevelData& CurrentData() const { return currentData; }
    void SetCurrentData(const Data::LevelData& level) { currentData = level; }
    int UserMaxLevelId() const { return userMaxLevelId; }
    int MaxLevelIndex() const { return static_cast<int>(levels.Count()) - 1; }
    int LevelCount() const { return static_cast<int>(levels.Count()); }
    bool HasNextLevel() const { return currentData.id < userMaxLevelId; }
    bool HasLastLevel() const { return currentData.id > 0; }

    const Quenda::Toolkit::OrderedMap<int, Data::TierData>& Tiers() const { return tiers; }
    int TierCount() const { return static_cast<int>(tiers.Count()); }
    int UserMaxTier() const { return userMaxTier; }
    int CurrentTier() const { return currentTier; }
    // Clamped to the unlocked tiers.
    void SetCurrentTier(int tier);
    Data::TierRules RulesOf(int tier) const { return Data::TierRules::Of(tiers, tier); }

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    LevelManager() = default;

    Quenda::Toolkit::OrderedMap<int, Data::LevelData> levels;
    Data::LevelData currentData;
    int userMaxLevelId = 0;
    Quenda::Toolkit::OrderedMap<int, Data::TierData> tiers;
    int userMaxTier = 0;
    int currentTier = 0;
};

}  // namespace Runtime::GameLogic::Managers
