/*
 * Turns a JSON settings file into a PlatformSettings value and holds the process-wide current one.
 * Load only returns what it read; Current sees it after the caller passes it to SetCurrent.
 * Failures are logged rather than thrown, and members not read keep their defaults.
 */
#include "engine/platform/PlatformSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/RegularFile.h"

namespace Engine {
namespace {
// Built on first use, so Current() before any SetCurrent() gives the defaults. SetCurrent assigns
// into this same object, so a reference taken earlier shows the new values.
PlatformSettings& Stored() {
    static PlatformSettings settings;
    return settings;
}

// The video settings are read member by member: a wrong value costs only itself, logged.
void ReadVideoSettings(const nlohmann::json& j, const std::filesystem::path& file, PlatformSettings& s) {
    auto bad = [&](const char* key, const std::string& why) {
        Debug::LogError("Platform settings " + file.string() + ": \"" + key + "\" " + why);
    };
    if (auto it = j.find("videoInventory"); it != j.end()) {
        if (*it == "load")
            s.Inventory = PlatformSettings::VideoInventory::Load;
        else if (*it == "none")
            s.Inventory = PlatformSettings::VideoInventory::None;
        else
            bad("videoInventory", "is neither \"load\" nor \"none\"; videos load");
    }
    if (auto it = j.find("videoSeconds"); it != j.end()) {
        // is_number() comes first because the JSON library also orders values of different types.
        // Both limits are included: 60 is taken, while 90 is logged and the default 5 stays.
        if (it->is_number() && *it >= PlatformSettings::MinVideoSeconds &&
            *it <= PlatformSettings::MaxVideoSeconds)
            s.VideoSeconds = it->get<float>();
        else
            bad("videoSeconds", "is not a number of seconds from 1 to 60; videos last " +
                                    std::to_string(static_cast<int>(s.VideoSeconds)) + " s");
    }
}

}  // namespace

PlatformSettings PlatformSettings::Load(const std::filesystem::path& file) {
    PlatformSettings s;
    // A few hundred bytes in practice; a FIFO or a huge file in its place must not stop start-up.
    RegularFile::Result read = RegularFile::Read(file, 64 * 1024);
    if (read.State == RegularFile::Status::Missing) {
        Debug::LogError("Platform settings not found: " + file.string());
        return s;
    }
    if (!read.Ok()) {
        Debug::LogError("Platform settings " + file.string() + " cannot be read: " + read.Problem);
        return s;
    }
    try {
        auto j = nlohmann::json::parse(read.Bytes);
        // The fallback serves only an absent key. A member of another type, such as a number or
        // null, throws, and so does a document that is not an object; the catch below then ends
        // the reading, with the members already read kept.
        auto text = [&](const char* key, std::string fallback) { return j.value(key, fallback); };
        s.ClientId = text("clientId", "");
        s.ClientToken = text("clientToken", "");
        s.MediaId = text("mediaId", "");
        s.MediaName = text("mediaName", "");
        s.MediaKey = text("mediaKey", "");
        s.MediaVersion = text("mediaVersion", "1");
        s.Channel = text("channel", "");
        s.SpaceId = text("spaceId", "");
        // Read last, so an exception from a text member above leaves the video settings at their
        // defaults.
        ReadVideoSettings(j, file, s);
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
