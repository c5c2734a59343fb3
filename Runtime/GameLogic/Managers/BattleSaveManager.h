#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "toolkit/SingletonUtils/Singleton.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::BattleLogic::Managers::ManagerPart {
class IBattleSave;
}

namespace Runtime::GameLogic::Managers {

// Keeps the flag that a saved run exists and makes the four owners of run state write or
// restore their parts. The flag is written last, with a flush, so a durable "True" means every
// key of that save is durable too.
class BattleSaveManager : public Quenda::Toolkit::SingletonUtils::Singleton<BattleSaveManager>,
                          public Quenda::Toolkit::StorageUtils::IStorageUser {
    QUENDA_STORAGE_USER("Runtime.GameLogic.Managers", "BattleSaveManager")

    void OnSingletonInit() override;
    bool HasSave() const { return hasSaved; }
    void DeleteSave();
    // Takes the run-state owners of the current battle scene; restores them when a run is saved.
    // A saved run that does not read, or does not fit the loaded content, is reported, deleted
    // and not restored: the result is false and the scene should send the player home.
    bool TryReadSave();
    void Save();
    // The end of a run as one durable step, the one place a finished run is stored: its record
    // in the history, the coin reward, the unlock of the next level and the deletion of the save
    // are written and then flushed together, so a crash either keeps the run to resume or pays
    // it once, records it once and forgets it.
    void FinishRun(bool isWin, int reward);

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    BattleSaveManager() = default;
    // The random source and the landscape of a resumed run, as its save left them.
    void RestoreDraws();

    bool hasSaved = false;
    // Each owner with the handle that tells whether its scene is still there.
    struct Bean {
        Engine::Ref<Engine::Component> alive;
        BattleLogic::Managers::ManagerPart::IBattleSave* save;
    };
    std::vector<Bean> battleBeans;
};

}  // namespace Runtime::GameLogic::Managers
