// The store file, prefs.json: whatever it holds, opening the store neither crashes nor fails
// to give a working store, and a value written then reads back.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzInput.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    static const fs::path folder =
        fs::temp_directory_path() / ("wayfarer-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / Engine::Prefs::FileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!Engine::Prefs::Open(folder))
        std::abort();
    Engine::Prefs::GetInt("coins");
    Engine::Prefs::GetFloat("timeScale");
    Engine::Prefs::GetString("Runtime.BattleLogic.Managers.BattleManagerlevelData");
    Engine::Prefs::SetInt("fuzz.probe", 7);
    if (Engine::Prefs::GetInt("fuzz.probe") != 7)
        std::abort();
    Engine::Prefs::Close();
    return 0;
}
