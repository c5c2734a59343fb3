#pragma once
#include <vector>

#include "Runtime/BattleLogic/Managers/ManagerPart/IReload.h"
#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RoleProperty/PlayerPropertyBean.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::BattleLogic::Managers {

// The run's player properties: copper, the gains after each won fight and the shop's offer
// count. Pays prices, levels the hero up after a won fight and rolls skill chances.
class BattlePlayerManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<BattlePlayerManager>,
                            public ManagerPart::IBattleSave,
                            public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "BattlePlayerManager")
    QUENDA_STORAGE_USER_NAME()

    using PropertyMap = Quenda::Toolkit::OrderedMap<Data::PlayerPropertyEnum, int>;

    int GetProperty(Data::PlayerPropertyEnum key, int defaultValue) const;
    void AddPlayerProperty(Data::PlayerPropertyEnum key, int value);
    void AddPlayerProperty(const std::vector<Data::RoleProperty::PlayerPropertyBean>& beans);
    bool TryCostCopper(int cost);
    void PlayerUp();
    // A roll from 1 to 99 below the probability: 1 or less never, 100 or more always.
    static bool IsTrigger(int probability);
    // The same for a given roll from 1 to 99.
    static bool IsTrigger(int probability, int roll);
    void OnHandleMessage(const EventDefine::BattleEvent::BattleOutEvent& m);
    const PropertyMap& PlayerProperties() const { return playerProperties; }

    void Save() override;
    void Reload() override;

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;

  private:
    PropertyMap playerProperties;
};

}  // namespace Runtime::BattleLogic::Managers
