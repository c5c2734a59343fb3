#pragma once
#include <functional>

#include "Runtime/Data/LevelData.h"
#include "Runtime/EventDefine/BattleEvent.h"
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
    void UpdateCurrent();
    void Win();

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
    LevelManager();
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& message);

    Quenda::Toolkit::OrderedMap<int, Data::LevelData> levels;
    Data::LevelData currentData;
    int userMaxLevelId = 0;
};

}  // namespace Runtime::GameLogic::Managers
