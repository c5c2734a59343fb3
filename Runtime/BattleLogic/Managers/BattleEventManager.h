#pragma once
#include <vector>

#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Runtime::BattleLogic::Managers {

// The random events of the battle scene. An event node names candidate ids; one is picked at
// random and a fresh copy of its record goes to the event dialog.
class BattleEventManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<BattleEventManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "BattleEventManager")

    Engine::Routine LoadAll();
    void AddEventData(Data::RandomEvent::RandomEventData data);
    void ShowEvent(const EventDefine::BattleEvent::BattleOutEvent& message);
    // A copy of the first record with this id, so the showing never changes the loaded one.
    Data::RandomEvent::RandomEventData CreateEventOfId(int id) const;
    const std::vector<Data::RandomEvent::RandomEventData>& RandomEventDatas() const {
        return randomEventDatas;
    }

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;

  private:
    std::vector<Data::RandomEvent::RandomEventData> randomEventDatas;
};

}  // namespace Runtime::BattleLogic::Managers
