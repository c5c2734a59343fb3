#pragma once
// A named set of assets loaded by address. It reads either the content folder (editor
// simulation) or the packed bundles through the game's decryption hook (offline play); both
// group assets into the same bundles, so "all assets of the bundle holding X" means the same in
// both modes. Loaded bundles and assets stay loaded, cached by address, for the process.
//
// Offline initialisation reads and checks every bundle (size, checksum, format, the addresses
// the manifest lists), so damaged bundles stop start-up instead of a later load. Failures after
// that (an address the package does not hold, content a kind cannot parse) are logged as errors naming the
// address or bundle; the synchronous loads then return none and the asynchronous ones fail with that text.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLoadOperation.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/InitializationOperation.h"
#include "engine/assets/InitializeParameters.h"
#include "engine/assets/PlayMode.h"

namespace Engine {

class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
  public:
    explicit AssetPackage(std::string name) : name(std::move(name)) {}

    const std::string& PackageName() const { return name; }
    std::shared_ptr<InitializationOperation> InitializeAsync(EditorSimulateModeParameters parameters);
    std::shared_ptr<InitializationOperation> InitializeAsync(OfflinePlayModeParameters parameters);
    bool IsInitialized() const { return initialized; }
    std::optional<Engine::PlayMode> Mode() const { return mode; }
    bool Contains(const std::string& address) const { return bundleOfAddress.contains(address); }
    // The name of the bundle holding address, or empty text when none does.
    std::string BundleOf(const std::string& address) const;
    // After a failed offline initialisation: the bundle that was missing, cut short or failed its
    // checks; empty when the manifest itself was the problem.
    const std::string& DamagedBundle() const { return damagedBundle; }

    std::shared_ptr<Asset> LoadAssetSync(const std::string& address);
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(const std::string& address);
    // Every asset of the bundle that holds address, sub-assets after their parent, in bundle order.
    std::vector<std::shared_ptr<Asset>> LoadAllAssetsSync(const std::string& address);
    std::vector<std::shared_ptr<Asset>> LoadSubAssetsSync(const std::string& address);
    // The scene asset at address; the scene loader instantiates it.
    std::shared_ptr<Asset> LoadSceneSync(const std::string& address);
    std::shared_ptr<AssetLoadOperation> LoadSceneAsync(const std::string& address);

    // Nothing is ever released: the game keeps every handle for the whole process, so there is
    // never an unused asset to unload.
    void UnloadUnusedAssets() {}

  private:
    struct BundleSlot {
        std::string Name;
        std::vector<CatalogEntry> Entries;  // editor simulation
        ManifestBundle Info;                // offline play
        std::shared_ptr<AssetBundle> Loaded;
        std::shared_ptr<ManagedStream> Stream;
    };

    void Prepare(PlayMode playMode);
    void IndexAddresses();
    const BundleSlot& SlotOf(const std::string& address) const;
    std::string KindOf(const std::string& address, bool async);
    std::shared_ptr<Asset> Load(const std::string& address, bool async);
    void EnsureBundle(BundleSlot& slot, bool async);
    std::vector<std::string> AddressesOf(const BundleSlot& slot) const;
    std::shared_ptr<AssetLoadOperation> StartLoad(const std::string& address, bool sceneOnly);

    std::string name;
    std::optional<Engine::PlayMode> mode;
    bool initialized = false;
    bool initializing = false;
    std::filesystem::path root;
    std::shared_ptr<IDecryptionServices> decryption;
    std::vector<BundleSlot> bundles;
    std::unordered_map<std::string, std::size_t> bundleOfAddress;  // lookup only; order lives in bundles
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets;
    std::string damagedBundle;
};

}  // namespace Engine
