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

    // Returns true so that a registrar can be a static bool initialiser.
    static bool Register(const std::string& kindName, Factory factory);
    static bool IsRegistered(const std::string& kindName);
    // Throws InvalidOperationError for a kind nobody registered; whatever the factory throws
    // (FormatError for bad content) passes through.
    static std::shared_ptr<Asset> Create(const std::string& kindName, const std::string& address,
                                         std::span<const std::byte> bytes);
    static std::vector<std::string> KindNames();
};

}  // namespace Engine
