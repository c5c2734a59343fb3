/*
 * Maps the name of an asset kind to the functions that build it from raw bytes. The table is
 * filled with the engine's own kinds on first use, and registration adds to it or replaces what is
 * there. Creation looks the kind up and picks between two ways of building, depending on whether
 * the caller passed an owner for the bytes and whether the kind can make use of one. An unknown
 * kind and a factory that yields nothing are reported as different errors.
 */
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

// `Copying` has to be set for each kind, because Create falls back on it whenever there is no
// owner or `Viewing` is empty.
struct Kind {
    AssetKindRegistry::Factory Copying;
    AssetKindRegistry::ViewingFactory Viewing;  // empty for kinds that parse their bytes
};

// Built in here rather than by static registrars: the engine is a static library and the linker
// would drop an object file that nothing references.
std::unordered_map<std::string, Kind> BuiltInKinds() {
    std::unordered_map<std::string, Kind> kinds;
    // The first function gets only the bytes, while the second also passes on the owner, through
    // which the asset can keep their storage alive.
    kinds["Bytes"] = {[](const std::string& address, std::span<const std::byte> bytes) {
                          return std::make_shared<BytesAsset>(address, "Bytes", bytes);
                      },
                      [](const std::string& address, std::span<const std::byte> bytes,
                         std::shared_ptr<const void> owner) {
                          return std::make_shared<BytesAsset>(address, "Bytes", bytes, std::move(owner));
                      }};
    kinds["Sound"] = {[](const std::string& address, std::span<const std::byte> bytes) {
                          return std::make_shared<SoundAsset>(address, bytes);
                      },
                      [](const std::string& address, std::span<const std::byte> bytes,
                         std::shared_ptr<const void> owner) {
                          return std::make_shared<SoundAsset>(address, bytes, std::move(owner));
                      }};
    kinds["Texture"] = {[](const std::string& address, std::span<const std::byte> bytes) {
                            return TextureAsset::Parse(address, bytes);
                        },
                        [](const std::string& address, std::span<const std::byte> bytes,
                           std::shared_ptr<const void> owner) {
                            return TextureAsset::Parse(address, bytes, std::move(owner));
                        }};
    // With no viewing function, this kind is parsed the same way even when the caller passes an
    // owner, and Create drops its share of that owner on return.
    kinds["SpriteSheet"] = {[](const std::string& address, std::span<const std::byte> bytes) {
                                return SpriteSheetAsset::Parse(address, bytes);
                            },
                            {}};
    kinds["SpriteIndex"] = {[](const std::string& address, std::span<const std::byte> bytes) {
                                return SpriteIndexAsset::Parse(address, bytes);
                            },
                            {}};
    return kinds;
}

// A static inside a function is built on the first call, so a Register run from another file's
// static initialiser already finds the built-in kinds, whatever order the files are initialised
// in.
std::unordered_map<std::string, Kind>& Kinds() {
    static std::unordered_map<std::string, Kind> kinds = BuiltInKinds();
    return kinds;
}

}  // namespace

// Registering a name again replaces both of its functions. A new "Texture" factory also clears the
// built-in viewing one, so it is used with or without an owner. The constant result lets the call
// initialise a static variable.
bool AssetKindRegistry::Register(const std::string& kindName, Factory factory) {
    Kinds()[kindName] = {std::move(factory), {}};
    return true;
}

bool AssetKindRegistry::IsRegistered(const std::string& kindName) {
    return Kinds().contains(kindName);
}

std::shared_ptr<Asset> AssetKindRegistry::Create(const std::string& kindName, const std::string& address,
                                                 std::span<const std::byte> bytes, std::shared_ptr<const void> owner) {
    auto it = Kinds().find(kindName);
    // A missing kind means that nothing was registered under the name, hence an
    // InvalidOperationError; the FormatError further down is for a known kind whose factory
    // returned null.
    if (it == Kinds().end())
        throw InvalidOperationError("no loader is registered for asset kind '" + kindName + "' (asset '" +
                                    address + "')");
    const Kind& kind = it->second;
    // The owner is tested before it is moved, and it is moved only on the viewing path. An empty
    // owner selects copying, since nothing then promises that the bytes outlive this call.
    auto asset = owner && kind.Viewing ? kind.Viewing(address, bytes, std::move(owner)) : kind.Copying(address, bytes);
    if (!asset)
        throw FormatError("asset '" + address + "' of kind '" + kindName + "' could not be created");
    return asset;
}

// The map is unordered, so the names come in no fixed order; a caller that prints or compares them
// has to sort them.
std::vector<std::string> AssetKindRegistry::KindNames() {
    std::vector<std::string> names;
    for (auto& [name, kind] : Kinds()) names.push_back(name);
    return names;
}

}  // namespace Engine
