#include "Runtime/GameLogic/Managers/RunHistoryManager.h"

#include <string>

#include "Runtime/Utils/LogUtil.h"
#include "engine/prefs/Prefs.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::Managers {

using Quenda::Toolkit::StorageUtils::StorageExtensions;

void RunHistoryManager::OnSingletonInit() {
    std::vector<std::string> dropped, trimmed;
    const std::string stored = StorageExtensions::GetString(this, "Runs", "");
    runs = Data::RunRecord::ReadList(stored, dropped, trimmed);
    if (runs.size() > MaxRuns)
        runs.resize(MaxRuns);
    for (const auto& problem : trimmed)
        Utils::LogUtil::Log<RunHistoryManager>("历史记录过长, 已截断: " + problem, Engine::LogType::Warning);
    if (dropped.empty())
        return;
    // The next flush writes the list without them: the history as it was is kept first.
    const auto copy = Engine::Prefs::KeepAside("history.json", stored);
    for (const auto& problem : dropped)
        Utils::LogUtil::Log<RunHistoryManager>(
            "历史记录无法读取, 已跳过: " + problem +
                (copy.empty() ? std::string("; 无法保留副本") : "; 原记录保存在 " + copy.string()),
            Engine::LogType::Error);
}

void RunHistoryManager::Add(const Data::RunRecord& record) {
    runs.insert(runs.begin(), record);
    if (runs.size() > MaxRuns)
        runs.resize(MaxRuns);
    // Not flushed here: BattleSaveManager::FinishRun adds the record and makes it durable with
    // the reward, the unlock and the deleted save, so a crash never keeps a record of an unpaid run.
    StorageExtensions::SaveString(this, "Runs", Data::RunRecord::WriteList(runs), false);
}

std::optional<int> RunHistoryManager::TakeRequestedSeed() {
    auto seed = requestedSeed;
    requestedSeed.reset();
    return seed;
}

}  // namespace Runtime::GameLogic::Managers
