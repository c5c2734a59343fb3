#pragma once
// Where the game keeps what it writes between launches. The game's --data-dir flag overrides it.
#include <filesystem>

namespace Engine {

class DataFolder {
  public:
    // $XDG_DATA_HOME/wayfarer when XDG_DATA_HOME is an absolute path, else ~/.local/share/wayfarer.
    static std::filesystem::path Default();

    // Creates the folder and any missing parents with mode 0700, so other users of the machine
    // cannot read the saves. An existing folder is left as it is. Logs and returns false on failure.
    static bool Ensure(const std::filesystem::path& folder);
};

}  // namespace Engine
