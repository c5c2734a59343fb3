// The run history's stored list: 50 full records read at the first look at the history (the
// home screen's first frame pays it) and written at the end of every run (before its flush).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Data/RunRecord.h"
#include "engine/prefs/Prefs.h"
#include "toolkit/StorageUtils/PrefsStorage.h"

namespace {

using Runtime::Data::RunRecord;

// Fifty runs, each with ten skills and six sources of damage each way.
std::vector<RunRecord> FullHistory() {
    std::vector<RunRecord> runs;
    for (int i = 0; i < 50; ++i) {
        RunRecord r;
        r.professionId = 1 + i % 3;
        r.professionName = "守卫者";
        r.levelId = i % 4;
        r.layer = 8;
        r.nodeCount = 9;
        r.copperEarned = 180 + i;
        r.coinPaid = 40;
        r.seed = 1000003 * (i + 1);
        r.finishedAt = 1798084169 + i;
        r.lengthSeconds = 240;
        for (int s = 0; s < 10; ++s) r.skills.push_back({s, "<color=#9ea8ff>烈焰斩</color>", 1 + s % 3});
        for (int s = 0; s < 6; ++s) {
            r.damageTaken.push_back({"技能" + std::to_string(s), 100 + s});
            r.damageDealt.push_back({"技能" + std::to_string(s), 300 + s});
        }
        r.enemyName = "火焰小鬼";
        r.finalBlow = {"烈焰斩", 21};
        runs.push_back(r);
    }
    return runs;
}

void BM_RunHistoryWriteList(benchmark::State& state) {
    const auto runs = FullHistory();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = RunRecord::WriteList(runs);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RunHistoryWriteList)->Unit(benchmark::kMicrosecond);

void BM_RunHistoryReadList(benchmark::State& state) {
    const std::string text = RunRecord::WriteList(FullHistory());
    for (auto _ : state) {
        std::vector<std::string> dropped, trimmed;
        auto runs = RunRecord::ReadList(text, dropped, trimmed);
        benchmark::DoNotOptimize(runs);
    }
}
BENCHMARK(BM_RunHistoryReadList)->Unit(benchmark::kMicrosecond);

// Every flushed save rewrites the whole store, so a full history makes each of them (a coin, a
// volume step) write 64 KB more. On the build folder's disk, as the player's would be.
void BM_FlushedSaveWithFullHistory(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::path(BENCH_BINARY_DIR) / "history-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    Engine::Prefs::Open(pattern);
    Quenda::Toolkit::StorageUtils::PrefsStorage storage;
    storage.SaveString("Runtime.GameLogic.Managers.RunHistoryManagerRuns",
                       RunRecord::WriteList(FullHistory()), true);
    int coin = 0;
    for (auto _ : state) storage.SaveInt("Runtime.GameLogic.Managers.UserManagerCoin", ++coin, true);
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(Engine::Prefs::FilePath()));
    Engine::Prefs::Close();
    fs::remove_all(pattern);
}
BENCHMARK(BM_FlushedSaveWithFullHistory)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
