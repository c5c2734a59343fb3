#pragma once
// Where the game's read-only files (bundles/, resources/) lie, found from the executable's own
// folder so that an installed tree works wherever its prefix is moved: beside the executable in
// a build folder, or at one of the relative paths of the installed layouts (bin/ next to
// share/<game>/, or games/ next to share/games/<game>/ in a Debian package). Nothing is taken
// from the working folder or from the folder the game was built in.
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

class InstallLayout {
  public:
    // The folders FindDataFolder looks in, in order: the executable's folder, then each of
    // `installedRelative` from it (for example "../share/wayfarer"), normalised.
    static std::vector<std::filesystem::path> Candidates(
        const std::filesystem::path& executableFolder,
        const std::vector<std::filesystem::path>& installedRelative);
    // The first candidate holding a resources/ folder (the built-in templates the first scene
    // needs); nothing when none does. Missing or damaged bundles are the loading window's to report.
    static std::optional<std::filesystem::path> FindDataFolder(
        const std::filesystem::path& executableFolder,
        const std::vector<std::filesystem::path>& installedRelative);
    // The folder of the running executable (/proc/self/exe), else that of argv[0].
    static std::filesystem::path ExecutableFolder(const char* argv0);
};

}  // namespace Engine
