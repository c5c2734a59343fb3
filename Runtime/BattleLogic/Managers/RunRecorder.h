#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Runtime/Data/RunRecord.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::BattleLogic::Managers {

// Follows one run for the history: applies its seed when the battle scene begins it, adds up
// the damage the hero took and dealt by source over the whole run (the HUD's record panel starts
// again at every node), the copper earned and the last blow, keeps that progress with the run
// save ("progress", written without flushing just before the save's own flush), and completes
// the record when the run's end asks for it (BattleSaveManager::FinishRun, which stores it).
class RunRecorder : public Quenda::Toolkit::SingletonUtils::SingletonComponent<RunRecorder>,
                    public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "RunRecorder")
    QUENDA_STORAGE_USER_NAME()
    using RecordEvent = EventDefine::BattleEvent::BattleInEvent::RecordEvent;

    bool IsDestroyOnLoad() const override { return true; }

    const Data::RunRecord& Record() const { return record; }
    int Seed() const { return record.seed; }
    // True once the run has ended and its record is complete.
    bool Finished() const { return finished; }

    // A resumed run goes on with the progress kept with its save (and its seed); a new one takes
    // the seed asked for (requestedSeed is asked only then), or a fresh one, and seeds the random
    // source before the run's first draw.
    void Begin(bool resumed, const std::function<std::optional<int>()>& requestedSeed);
    // Completes the record with the run's outcome and who played it; later calls change nothing.
    const Data::RunRecord& Finish(bool won, int coin, int professionId, const std::string& professionName);

    void OnRecord(const RecordEvent& e);
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& m);

  protected:
    void OnCreated() override;
    void OnUpdate() override;

  private:
    Data::RunRecord record;
    double seconds = 0;
    std::optional<int> lastCopper;
    bool finished = false;
};

}  // namespace Runtime::BattleLogic::Managers
