/*
 * Finds the folder that holds the game's data by trying the executable's own folder first, then
 * each installed location in the order given. The first candidate containing a "resources"
 * directory wins.
 */
#include "engine/platform/InstallLayout.h"

namespace fs = std::filesystem;

namespace Engine {

std::vector<fs::path> InstallLayout::Candidates(const fs::path& executableFolder,
                                                const std::vector<fs::path>& installedRelative) {
    std::vector<fs::path> folders{executableFolder.lexically_normal()};
    // Normalising is purely textual: /usr/bin with ../share/game becomes /usr/share/game, without
    // consulting symbolic links.
    for (auto& relative : installedRelative)
        folders.push_back((executableFolder / relative).lexically_normal());
    return folders;
}

std::optional<fs::path> InstallLayout::FindDataFolder(const fs::path& executableFolder,
                                                      const std::vector<fs::path>& installedRelative) {
    for (auto& folder : Candidates(executableFolder, installedRelative)) {
        // With an error code the check does not throw; a folder that cannot be examined is passed
        // over like a missing one.
        std::error_code error;
        if (fs::is_directory(folder / "resources", error))
            return folder;
    }
    return std::nullopt;
}

fs::path InstallLayout::ExecutableFolder(const char* argv0) {
    std::error_code error;
    auto self = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    // Without a readable /proc link, a relative argv0 is resolved against the current directory.
    return fs::absolute(argv0, error).parent_path();
}

}  // namespace Engine
