#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// Ids and keys of the publisher's services. They live in a settings file shipped beside the
// executable (platform.json), never in code.
struct PlatformSettings {
    // What the local ad library answers to a video request: a video, or no fill (the error path).
    enum class VideoInventory { Load, None };

    std::string ClientId;
    std::string ClientToken;
    std::string MediaId;
    std::string MediaName;
    std::string MediaKey;
    std::string MediaVersion = "1";
    std::string Channel;
    std::string SpaceId;
    VideoInventory Inventory = VideoInventory::Load;
    // Length of the local library's rewarded video, real seconds.
    float VideoSeconds = 5;
    static constexpr float MinVideoSeconds = 1, MaxVideoSeconds = 60;

    // Reads the file; a missing or broken file gives empty settings and a logged error.
    static PlatformSettings Load(const std::filesystem::path& file);
    static const PlatformSettings& Current();
    static void SetCurrent(PlatformSettings settings);
};

}  // namespace Engine
