#pragma once
// Factories that turn an asset's stored bytes into a loaded asset, by kind name. The engine's own
// kinds are present from the first use; the game registers its data-record kinds with static
// registrars. Registering a kind again replaces its factory.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetKindRegistry {
  public:
    using Factory =
        std::function<std::shared_ptr<Asset>(const std::string& address, std::span<const std::byte> bytes)>;
    // For kinds that keep their bytes as stored (sounds, images, plain bytes): the asset views
    // bytes that owner keeps alive instead of copying them.
    using ViewingFactory = std::function<std::shared_ptr<Asset>(
        const std::string& address, std::span<const std::byte> bytes, std::shared_ptr<const void> owner)>;

    // Returns true so that a registrar can be a static bool initialiser.
    static bool Register(const std::string& kindName, Factory factory);
    static bool IsRegistered(const std::string& kindName);
    // Throws InvalidOperationError for a kind nobody registered; whatever the factory throws
    // (FormatError for bad content) passes through. With an owner of the bytes, a kind that
    // views them does; the others copy what they need.
    static std::shared_ptr<Asset> Create(const std::string& kindName, const std::string& address,
                                         std::span<const std::byte> bytes, std::shared_ptr<const void> owner = {});
    static std::vector<std::string> KindNames();
};

}  // namespace Engine
