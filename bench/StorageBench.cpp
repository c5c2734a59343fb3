// A flushed save of a realistic store against the bare durable write of the same bytes:
// temporary file, fsync, rename, folder fsync. The difference is what the store adds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/Prefs.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/StorageUtils/PrefsStorage.h"
#include "toolkit/StorageUtils/StorageObjects.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Toolkit::OrderedMap;
using Quenda::Toolkit::StorageUtils::PrefsStorage;

// One key shared by the store's setup and both SaveInt benchmarks, so each timed save overwrites
// an existing entry instead of adding one, and the store keeps its size.
constexpr const char* CoinKey = "Runtime.GameLogic.Managers.UserManagerCoin";

// On the build folder's disk, not a memory file system, so fsync costs what it does for a player.
fs::path BenchFolder() {
    // mkdtemp replaces the six trailing X characters in place, so the template must be a writable
    // string. After the call it holds the name of the folder that was created.
    std::string pattern = (fs::path(BENCH_BINARY_DIR) / "storage-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// About twenty keys as the game keeps them, four of them JSON objects of a few hundred bytes.
void FillRealisticStore(PrefsStorage& storage) {
    const std::string managers = "Runtime.GameLogic.Managers.";
    const std::string battle = "Runtime.BattleLogic.Managers.";
    storage.SaveInt(CoinKey, 12345, false);
    storage.SaveInt(managers + "UserManagerCurrentRoleId", 2, false);
    storage.SaveInt(managers + "LevelManageruserMaxLevelId", 3, false);
    storage.SaveInt(managers + "SoundManagerBGMVolume", 80, false);
    storage.SaveInt(managers + "SoundManagerSoundVolume", 65, false);
    storage.SaveString(managers + "BattleSaveManagerhasSaved", "True", false);
    storage.SaveInt("Runtime.GameLogic.ThirdInterface.PlatformManagerPlatformManager_Ad", 1, false);
    storage.SaveInt(battle + "BattleManagercurrentLayer", 7, false);
    storage.SaveFloat(battle + "BattleManagertimeScale", 1.5f, false);
    storage.SaveString(battle + "RoleManagersavePlayerModel", "Unit003", false);
    // The counters hold 0, 17, 34 and 51.
    for (int i = 0; i < 4; ++i) storage.SaveInt("Runtime.Extra.Counter" + std::to_string(i), i * 17, false);

    // Thirty entries, from 101 -> 7 up to 3030 -> 210.
    OrderedMap<int, int> roleData;
    for (int id = 1; id <= 30; ++id) roleData[id * 101] = id * 7;
    storage.SaveObject(managers + "UserManagerUserRoleDataList", roleData, false);
    // Twenty-five entries, from 1 -> 1001 up to 25 -> 1025. The same map is saved under three keys
    // below.
    OrderedMap<int, int> current;
    for (int p = 1; p <= 25; ++p) current[p] = 1000 + p;
    storage.SaveObject(battle + "RoleManagersaveCurrent", current, false);
    storage.SaveObject(battle + "RoleManagersaveOrigin", current, false);
    std::vector<int> skills;
    for (int s = 0; s < 60; ++s) skills.push_back(10000 + s);
    storage.SaveObject(battle + "SkillManagerPlayerSkills", skills, false);
    storage.SaveObject(battle + "BattlePlayerManagerplayerProperties", current, false);
}

// Gives a benchmark its own filled store in a fresh folder. The storage member is constructed
// before the constructor's body runs, so it exists before Prefs is opened on the folder. Filling
// needs the opened Prefs.
struct Fixture {
    Fixture() : folder(BenchFolder()) {
        Engine::Prefs::Open(folder);
        FillRealisticStore(storage);
        // The fills above pass false, so this one save writes them together. BM_BareDurableWrite
        // reads the resulting file straight after construction.
        storage.TrySave(true);
    }
    // Prefs is closed while its folder still exists; only then is the folder deleted.
    ~Fixture() {
        Engine::Prefs::Close();
        fs::remove_all(folder);
    }
    fs::path folder;
    PrefsStorage storage;
};

void BM_FlushedSaveInt(benchmark::State& state) {
    Fixture fixture;
    std::int32_t coin = 0;
    // The counter grows with each iteration, so no save repeats the value stored just before it.
    for (auto _ : state) fixture.storage.SaveInt(CoinKey, ++coin, true);
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(Engine::Prefs::FilePath()));
}
// Wall time, because waiting for the disk in fsync uses hardly any CPU time.
BENCHMARK(BM_FlushedSaveInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareDurableWrite(benchmark::State& state) {
    // The store serves here only to produce a file of realistic content. Its bytes are read once,
    // before timing starts, and the loop then writes them without going through the store.
    Fixture fixture;
    fs::path file = Engine::Prefs::FilePath();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    // The temporary file lies in the target's folder, so the rename stays within one file system
    // and replaces the target in a single step.
    const std::string temp = file.string() + ".bare";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The order matters: the data must be on disk before the rename gives it the real name, or
        // a crash could leave that name on incomplete content. A short write counts as a failure
        // too.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
            state.SkipWithError("bare write failed");
            break;
        }
        // The rename changes the folder's entries, not the file's data, so it becomes durable only
        // when the folder itself is synced.
        int dir = ::open(fixture.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareDurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The in-memory part of a save that leaves durability to a later flush.
void BM_UnflushedSaveInt(benchmark::State& state) {
    Fixture fixture;
    std::int32_t coin = 0;
    for (auto _ : state) fixture.storage.SaveInt(CoinKey, ++coin, false);
}
// Measured in CPU time, the library's default, since these saves don't ask for a flush.
BENCHMARK(BM_UnflushedSaveInt);

}  // namespace
