#include "engine/assets/AssetKindRegistry.h"

#include <unordered_map>

#include "engine/assets/BytesAsset.h"
#include "engine/assets/SoundAsset.h"
#include "engine/assets/SpriteIndexAsset.h"
#include "engine/assets/SpriteSheetAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/Errors.h"

namespace Engine {
namespace {

// Built in here rather than by static registrars: the engine is a static library and the linker
// would drop an object file that nothing references.
std::unordered_map<std::string, AssetKindRegistry::Factory> BuiltInKinds() {
    std::unordered_map<std::string, AssetKindRegistry::Factory> kinds;
    kinds["Bytes"] = [](const std::string& address, std::span<const std::byte> bytes) {
        return std::make_shared<BytesAsset>(address, "Bytes", bytes);
    };
    kinds["Texture"] = [](const std::string& address, std::span<const std::byte> bytes) {
        return TextureAsset::Parse(address, bytes);
    };
    kinds["Sound"] = [](const std::string& address, std::span<const std::byte> bytes) {
        return std::make_shared<SoundAsset>(address, bytes);
    };
    kinds["SpriteSheet"] = [](const std::string& address, std::span<const std::byte> bytes) {
        return SpriteSheetAsset::Parse(address, bytes);
    };
    kinds["SpriteIndex"] = [](const std::string& address, std::span<const std::byte> bytes) {
        return SpriteIndexAsset::Parse(address, bytes);
    };
    return kinds;
}

std::unordered_map<std::string, AssetKindRegistry::Factory>& Kinds() {
    static std::unordered_map<std::string, AssetKindRegistry::Factory> kinds = BuiltInKinds();
    return kinds;
}

}  // namespace

bool AssetKindRegistry::Register(const std::string& kindName, Factory factory) {
    Kinds()[kindName] = std::move(factory);
    return true;
}

bool AssetKindRegistry::IsRegistered(const std::string& kindName) {
    return Kinds().contains(kindName);
}

std::shared_ptr<Asset> AssetKindRegistry::Create(const std::string& kindName, const std::string& address,
                                                 std::span<const std::byte> bytes) {
    auto it = Kinds().find(kindName);
    if (it == Kinds().end())
        throw InvalidOperationError("no loader is registered for asset kind '" + kindName + "' (asset '" +
                                    address + "')");
    auto asset = it->second(address, bytes);
    if (!asset)
        throw FormatError("asset '" + address + "' of kind '" + kindName + "' could not be created");
    return asset;
}

std::vector<std::string> AssetKindRegistry::KindNames() {
    std::vector<std::string> names;
    for (auto& [name, factory] : Kinds()) names.push_back(name);
    return names;
}

}  // namespace Engine
