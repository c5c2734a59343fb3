#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/BattleLogic/Managers/ManagerPart/IReload.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/BattleLogic/Stage/StageLayout.h"
#include "Runtime/Data/EnemyConfig.h"
#include "Runtime/Data/RoleProperty/AddValue.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::BattleLogic::Roles {
class PlayerRole;
class EnemyRole;
}  // namespace Runtime::BattleLogic::Roles

namespace Runtime::BattleLogic::Managers {

// Creates and owns the two roles of the battle scene: the hero once (from the profession or the
// saved run) and the enemy of every fight, scaled by the level's difficulty and the layer.
// Replaced enemies stay owned here until the background has disposed their model.
class RoleManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<RoleManager>,
                    public ManagerPart::IBattleSave,
                    public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "RoleManager")
    QUENDA_STORAGE_USER_NAME()

    RoleManager();
    ~RoleManager() override;

    Engine::Routine LoadAll();
    void InitPlayerRole();
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& m);
    void LoadEnemy(const std::vector<int>& ids);
    const Data::EnemyConfig& GetDataOfId(int id) const;
    static int ParseAddValue(const Data::RoleProperty::AddValue& addValue, int current);
    Engine::SceneObject& GenerateRandomRole();

    Engine::Ref<Roles::Role> GetOtherRole(const Roles::Role* role) const;
    Engine::Ref<Roles::Role> GetActionRole() const;
    Engine::Ref<Roles::Role> GetOtherActionRole() const;
    // A fight is over from the moment either side has fallen.
    bool IsFightOver() const;

    Engine::Ref<Roles::PlayerRole> PlayerRole() const;
    Engine::Ref<Roles::EnemyRole> Enemy() const;
    // The name of the enemy last brought onto the field, empty before the first.
    const std::string& EnemyName() const { return enemyName; }
    // Its record's description: what makes it dangerous, in the player's words.
    const std::string& EnemyInfo() const { return enemyInfo; }
    const std::vector<Data::EnemyConfig>& EnemiesData() const { return enemiesData; }
    void AddEnemyData(Data::EnemyConfig config) { enemiesData.push_back(std::move(config)); }

    void Save() override;
    void Reload() override;

    bool IsDestroyOnLoad() const override { return true; }

    // The enemy models: the loaded model templates numbered without a gap from Unit000.
    int EnemyModelCount() const;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    bool IsBattleTurn() const;
    Engine::SceneObject& InstantiateModel(const std::string& key, const std::string& name,
                                          Engine::SceneObject* parent);
    void PruneFormerEnemies();

    std::vector<Data::EnemyConfig> enemiesData;
    std::vector<std::shared_ptr<Engine::ObjectTemplate>> entities;
    std::unique_ptr<Roles::EnemyRole> enemy;
    std::string enemyName;
    std::string enemyInfo;
    std::vector<std::unique_ptr<Roles::EnemyRole>> formerEnemies;
    std::unique_ptr<Roles::PlayerRole> playerRole;
    Engine::Ref<Engine::SceneObject> enemyParent;
    // Where the hero stands; each enemy is placed across from it.
    Stage::StageLayout::Place heroPlace;
    Engine::Ref<Engine::SceneObject> playerParent;
    std::optional<Roles::Role::PropertyMap> saveCurrent;
    std::optional<Roles::Role::PropertyMap> saveOrigin;
    std::string savePlayerModel;
};

}  // namespace Runtime::BattleLogic::Managers
