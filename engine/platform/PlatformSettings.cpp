#include "engine/platform/PlatformSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace Engine {
namespace {
PlatformSettings& Stored() {
    static PlatformSettings settings;
    return settings;
}
}  // namespace

PlatformSettings PlatformSettings::Load(const std::filesystem::path& file) {
    PlatformSettings s;
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("Platform settings not found: " + file.string());
        return s;
    }
    try {
        auto j = nlohmann::json::parse(in);
        auto text = [&](const char* key, std::string fallback) { return j.value(key, fallback); };
        s.ClientId = text("clientId", "");
        s.ClientToken = text("clientToken", "");
        s.MediaId = text("mediaId", "");
        s.MediaName = text("mediaName", "");
        s.MediaKey = text("mediaKey", "");
        s.MediaVersion = text("mediaVersion", "1");
        s.Channel = text("channel", "");
        s.SpaceId = text("spaceId", "");
    } catch (const std::exception& error) {
        Debug::LogError("Platform settings " + file.string() + " cannot be read: " + error.what());
    }
    return s;
}

const PlatformSettings& PlatformSettings::Current() {
    return Stored();
}
void PlatformSettings::SetCurrent(PlatformSettings settings) {
    Stored() = std::move(settings);
}

}  // namespace Engine
