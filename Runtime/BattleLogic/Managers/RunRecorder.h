#pragma once
#include <optional>

#include "Runtime/Data/RunRecord.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::BattleLogic::Managers {

// Follows one run for the history: picks and applies its seed when a new run begins, adds up
// the damage the hero took and dealt by source over the whole run (the HUD's record panel starts
// again at every node), the copper earned and the last blow, keeps that progress with the run
// save ("progress", written without flushing just before the save's own flush), and hands the
// finished record to the history at the run's end.
class RunRecorder : public Quenda::Toolkit::SingletonUtils::SingletonComponent<RunRecorder>,
                    public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "RunRecorder")
    QUENDA_STORAGE_USER_NAME()
    using RecordEvent = EventDefine::BattleEvent::BattleInEvent::RecordEvent;

    bool IsDestroyOnLoad() const override { return true; }

    const Data::RunRecord& Record() const { return record; }
    int Seed() const { return record.seed; }
    // True once the run has ended and its record is in the history.
    bool Finished() const { return finished; }

    void OnRecord(const RecordEvent& e);
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& m);

  protected:
    void OnCreated() override;
    void OnUpdate() override;

  private:
    void Begin();
    void Finish(bool won, int coin);

    Data::RunRecord record;
    double seconds = 0;
    std::optional<int> lastCopper;
    bool finished = false;
};

}  // namespace Runtime::BattleLogic::Managers
