#include "Runtime/GameLogic/Managers/RunHistoryManager.h"

#include <string>

#include "Runtime/Utils/LogUtil.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::Managers {

using Quenda::Toolkit::StorageUtils::StorageExtensions;

void RunHistoryManager::OnSingletonInit() {
    std::vector<std::string> problems;
    runs = Data::RunRecord::ReadList(StorageExtensions::GetString(this, "Runs", ""), problems);
    for (const auto& problem : problems)
        Utils::LogUtil::Log<RunHistoryManager>("历史记录无法读取, 已跳过: " + problem,
                                               Engine::LogType::Error);
    if (runs.size() > MaxRuns)
        runs.resize(MaxRuns);
}

void RunHistoryManager::Add(const Data::RunRecord& record) {
    runs.insert(runs.begin(), record);
    if (runs.size() > MaxRuns)
        runs.resize(MaxRuns);
    // Not flushed here: the end of the run (reward, unlock, save deleted) follows at once and
    // makes this durable in its same step, so a crash never keeps a record of an unpaid run.
    StorageExtensions::SaveString(this, "Runs", Data::RunRecord::WriteList(runs), false);
}

std::optional<int> RunHistoryManager::TakeRequestedSeed() {
    auto seed = requestedSeed;
    requestedSeed.reset();
    return seed;
}

}  // namespace Runtime::GameLogic::Managers
