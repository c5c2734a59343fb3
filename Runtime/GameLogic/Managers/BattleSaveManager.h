#pragma once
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
    void TryReadSave();
    void Save();

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    BattleSaveManager() = default;

    bool hasSaved = false;
    // Each owner with the handle that tells whether its scene is still there.
    struct Bean {
        Engine::Ref<Engine::Component> alive;
        BattleLogic::Managers::ManagerPart::IBattleSave* save;
    };
    std::vector<Bean> battleBeans;
};

}  // namespace Runtime::GameLogic::Managers
