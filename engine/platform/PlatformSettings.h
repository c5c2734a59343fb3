#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// Ids and keys of the publisher's services. They live in a settings file shipped beside the
// executable (platform.json), never in code.
struct PlatformSettings {
    std::string ClientId;
    std::string ClientToken;
    std::string MediaId;
    std::string MediaName;
    std::string MediaKey;
    std::string MediaVersion = "1";
    std::string Channel;
    std::string SpaceId;

    // Reads the file; a missing or broken file gives empty settings and a logged error.
    static PlatformSettings Load(const std::filesystem::path& file);
    static const PlatformSettings& Current();
    static void SetCurrent(PlatformSettings settings);
};

}  // namespace Engine
