#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

constexpr const char* GameFolderName = "wayfarer";

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // HOME can be unset under service managers; the password database still knows.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    // Relative XDG paths are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / GameFolderName;
    return HomeFolder() / ".local" / "share" / GameFolderName;
}

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Debug::LogError("DataFolder: no data folder could be determined (HOME is not set)");
        return false;
    }
    // Walk down from the root so every folder we create gets 0700, not just the last one.
    std::filesystem::path current;
    for (const auto& part : folder.lexically_normal()) {
        current /= part;
        if (part.empty())
            continue;
        if (::mkdir(current.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        int error = errno;
        Debug::LogError("DataFolder: cannot create " + current.string() + ": " + std::strerror(error));
        return false;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        Debug::LogError("DataFolder: " + folder.string() + " is not a folder");
        return false;
    }
    return true;
}

}  // namespace Engine
