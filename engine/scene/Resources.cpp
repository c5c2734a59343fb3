/*
 * Loads JSON templates by name from a root folder and keeps the parsed results in a cache shared
 * by all callers. Load and LoadScene go through LoadAs, which tries the cache, then reads and
 * parses the file as the asked type. Failures to read or parse are logged and come back as
 * nullptr.
 */
#include "engine/scene/Resources.h"

#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/RegularFile.h"

namespace Engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "resources";
    return root;
}
std::unordered_map<std::string, std::shared_ptr<Asset>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    return cache;
}

// The largest built-in template is a few kilobytes.
constexpr std::size_t MaxTemplateBytes = 4 * 1024 * 1024;

template <class T>
std::shared_ptr<T> LoadAs(const std::string& name) {
    auto& cache = Cache();
    // Both template types share this cache through their base Asset, so the cast gives nullptr
    // when the entry is not a T.
    if (auto it = cache.find(name); it != cache.end())
        return std::dynamic_pointer_cast<T>(it->second);
    std::filesystem::path file = RootPath() / (name + ".json");
    RegularFile::Result read = RegularFile::Read(file, MaxTemplateBytes);
    if (!read.Ok()) {
        Debug::LogError("Resource '" + name + "' at " + file.string() +
                        (read.State == RegularFile::Status::Missing ? " not found" : ": " + read.Problem));
        return nullptr;
    }
    try {
        auto loaded = T::ParseText(file.filename().string(), read.Bytes);
        // Stored only after a successful parse, so a missing or broken file is tried again on the
        // next call.
        cache[name] = loaded;
        return loaded;
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Resource '") + name + "' failed to load: " + error.what());
        return nullptr;
    }
}
}  // namespace

void Resources::SetRoot(std::filesystem::path folder) {
    RootPath() = std::move(folder);
    // Entries from the former folder would otherwise answer for the same names.
    ClearCache();
}
const std::filesystem::path& Resources::Root() {
    return RootPath();
}
std::shared_ptr<ObjectTemplate> Resources::Load(const std::string& name) {
    return LoadAs<ObjectTemplate>(name);
}
std::shared_ptr<SceneTemplate> Resources::LoadScene(const std::string& name) {
    return LoadAs<SceneTemplate>(name);
}
void Resources::ClearCache() {
    Cache().clear();
}

}  // namespace Engine
