#pragma once
#include <functional>

#include "Runtime/Data/LevelData.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/Singleton.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::GameLogic::Managers {

// The game's levels, the highest level the player has unlocked (persisted) and the level chosen
// on the home screen for the next run (not persisted).
class LevelManager : public Quenda::Toolkit::SingletonUtils::Singleton<LevelManager>,
                     public Quenda::Toolkit::StorageUtils::IStorageUser {
    QUENDA_STORAGE_USER("Runtime.GameLogic.Managers", "LevelManager")

    // Loads every level on the routine host, then calls finishAction and UpdateCurrent.
    void Init(std::function<void()> finishAction);
    // A stored level id that names no level is reported and replaced by the first level.
    void UpdateCurrent();
    // Unlocks the next level after a victory of the highest unlocked one; isSave false leaves
    // the flush to the end-of-run step (BattleSaveManager::FinishRun).
    void Win(bool isSave = true);

    const Quenda::Toolkit::OrderedMap<int, Data::LevelData>& Levels() const { return levels; }
    const Data::LevelData& CurrentData() const { return currentData; }
    void SetCurrentData(const Data::LevelData& level) { currentData = level; }
    int UserMaxLevelId() const { return userMaxLevelId; }
    int MaxLevelIndex() const { return static_cast<int>(levels.Count()) - 1; }
    int LevelCount() const { return static_cast<int>(levels.Count()); }
    bool HasNextLevel() const { return currentData.id < userMaxLevelId; }
    bool HasLastLevel() const { return currentData.id > 0; }

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    LevelManager() = default;

    Quenda::Toolkit::OrderedMap<int, Data::LevelData> levels;
    Data::LevelData currentData;
    int userMaxLevelId = 0;
};

}  // namespace Runtime::GameLogic::Managers
