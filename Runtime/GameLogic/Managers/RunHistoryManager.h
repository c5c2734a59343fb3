#pragma once
#include <optional>
#include <vector>

#include "Runtime/Data/RunRecord.h"
#include "toolkit/SingletonUtils/Singleton.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::GameLogic::Managers {

// The finished runs, newest first, the last MaxRuns of them kept in the store under "Runs"
// (written at the end of a run and made durable by the end-of-run step that follows it). An entry that
// cannot be read is skipped with a logged error; it never keeps the home screen from opening.
// Also carries the seed the next run is asked to play (a replay from the history, or --seed).
class RunHistoryManager : public Quenda::Toolkit::SingletonUtils::Singleton<RunHistoryManager>,
                          public Quenda::Toolkit::StorageUtils::IStorageUser {
    QUENDA_STORAGE_USER("Runtime.GameLogic.Managers", "RunHistoryManager")

    static constexpr int MaxRuns = 50;

    void OnSingletonInit() override;
    const std::vector<Data::RunRecord>& Runs() const { return runs; }
    void Add(const Data::RunRecord& record);

    // The next new run plays this seed; taking it clears the request.
    void RequestSeed(int seed) { requestedSeed = seed; }
    std::optional<int> TakeRequestedSeed();

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    RunHistoryManager() = default;

    std::vector<Data::RunRecord> runs;
    std::optional<int> requestedSeed;
};

}  // namespace Runtime::GameLogic::Managers
