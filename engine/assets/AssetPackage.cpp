/*
 * Resolves asset addresses to bundles and turns their stored bytes into cached assets, from loose
 * content files or from packed bundles. Initialisation fills the list of bundle slots and an index
 * from address to slot position, and the loads go through both. The synchronous loads and the
 * operations made by StartLoad end in the same Load, which looks in the cache, finds the slot,
 * makes sure its bundle is present and hands the bytes to the kind's factory. The play mode, set
 * once initialisation runs, decides which half of a slot is meaningful. Errors travel as
 * exceptions inside and are logged at the public entry points.
 */
#include "engine/assets/AssetPackage.h"

#include <algorithm>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BundleLoadOperation.h"
#include "engine/assets/IDecryptionServices.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/RegularFile.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

// The largest bundle (the music) is a few megabytes.
constexpr std::size_t MaxBundleBytes = 256 * 1024 * 1024;

// Reads a whole loose file for editor simulation, with the bundle size limit as its ceiling too. A
// failed read becomes a FormatError carrying the path and the reader's own problem text.
std::vector<std::byte> ReadAssetFile(const fs::path& file) {
    RegularFile::Result read = RegularFile::Read(file, MaxBundleBytes);
    if (!read.Ok())
        throw FormatError(file.string() + ": cannot be read: " + read.Problem);
    std::vector<std::byte> bytes(read.Bytes.size());
    std::transform(read.Bytes.begin(), read.Bytes.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

}  // namespace

// Both arguments are ignored: the result holds the roots configured at the moment of the call.
EditorSimulateModeParameters EditorSimulateModeParameters::Simulate(const std::string&, const std::string&) {
    return {AssetSystem::ContentRoot(), AssetSystem::AtlasRoot()};
}

// Runs inside the operation's work, not when InitializeAsync is called, so of two operations
// created for one package the second to be polled is the one that throws. The mode has to be set
// before slots are indexed, because AddressesOf and EnsureBundle branch on it.
void AssetPackage::Prepare(PlayMode playMode) {
    if (initialized || initializing)
        throw InvalidOperationError("package '" + name + "' is already initialized");
    initializing = true;
    mode = playMode;
}

std::shared_ptr<InitializationOperation> AssetPackage::InitializeAsync(
    EditorSimulateModeParameters parameters) {
    // The operation holds the package weakly, so a pending one does not keep it alive. The package
    // must itself be owned by a shared_ptr, or this pointer is empty and the work throws.
    std::weak_ptr<AssetPackage> self = weak_from_this();
    // Roots are settled now rather than when the work runs, so changing a setting between the call
    // and the first poll has no effect on this operation.
    auto contentRoot = parameters.ContentRoot.empty() ? AssetSystem::ContentRoot() : parameters.ContentRoot;
    auto atlasRoot = parameters.AtlasRoot.empty() ? AssetSystem::AtlasRoot() : parameters.AtlasRoot;
    return std::make_shared<InitializationOperation>([self, contentRoot, atlasRoot] {
        auto package = self.lock();
        if (!package)
            throw InvalidOperationError("the package was destroyed before its initialization ran");
        package->Prepare(PlayMode::EditorSimulate);
        try {
            ContentCatalog catalog = ContentCatalog::Scan(contentRoot);
            // The atlas folder is optional: when it does not exist, the package holds just the
            // content folder's assets.
            if (std::filesystem::is_directory(atlasRoot))
                catalog.Merge(ContentCatalog::Scan(atlasRoot));
            package->root = contentRoot;
            // Only the name and entries are filled in; the manifest info, loaded bundle and stream
            // stay empty in this mode.
            for (auto& bundle : catalog.Bundles())
                package->bundles.push_back({bundle.Name, bundle.Entries, {}, {}, {}});
            package->IndexAddresses();
        } catch (...) {
            package->initializing = false;
            package->bundles.clear();
            throw;
        }
        package->initialized = true;
    });
}

std::shared_ptr<InitializationOperation> AssetPackage::InitializeAsync(OfflinePlayModeParameters parameters) {
    std::weak_ptr<AssetPackage> self = weak_from_this();
    auto bundleRoot = parameters.BundleRoot.empty() ? AssetSystem::BundleRoot() : parameters.BundleRoot;
    auto services = parameters.DecryptionServices;
    return std::make_shared<InitializationOperation>([self, bundleRoot, services] {
        auto package = self.lock();
        if (!package)
            throw InvalidOperationError("the package was destroyed before its initialization ran");
        // Checked before Prepare, so a missing service leaves the package unmarked and a later
        // initialisation can still run.
        if (!services)
            throw InvalidOperationError("offline play needs a decryption service");
        package->Prepare(PlayMode::Offline);
        package->damagedBundle.clear();
        try {
            BundleManifest manifest = BundleManifest::Load(bundleRoot / "manifest.json");
            // Sizes are cheap to check now; a missing or cut-off file would otherwise surface only
            // in the middle of a battle load.
            for (auto& info : manifest.Bundles) {
                // The error_code form reports a missing file as a value instead of throwing, which
                // leaves room to record the bundle's name before either FormatError below.
                std::error_code ec;
                auto size = fs::file_size(bundleRoot / info.FileName, ec);
                if (ec || size != info.Size)
                    package->damagedBundle = info.Name;
                if (ec)
                    throw FormatError("bundle '" + info.Name +
                                      "' is missing: " + (bundleRoot / info.FileName).string());
                if (size != info.Size)
                    throw FormatError("bundle '" + info.Name +
                                      "' is truncated or damaged: " + std::to_string(size) +
                                      " bytes on disk, " + std::to_string(info.Size) + " in the manifest");
            }
            package->root = bundleRoot;
            package->decryption = services;
            // Slots follow manifest order and are added only once all sizes match. Root,
            // decryption and mode must be set by now, since EnsureBundle uses all three.
            for (auto& info : manifest.Bundles) package->bundles.push_back({info.Name, {}, info, {}, {}});
            package->IndexAddresses();
            // Every bundle is read and checked once now: a byte damaged without changing the size
            // would otherwise pass start-up and fail in the middle of a fight. Loaded bundles stay
            // loaded for the process anyway, so this moves the cost to start-up without adding to it.
            for (auto& slot : package->bundles) {
                try {
                    package->EnsureBundle(slot, false);
                } catch (...) {
                    package->damagedBundle = slot.Name;
                    // Rethrown unchanged, so the operation fails with the original text while
                    // DamagedBundle() supplies the name.
                    throw;
                }
            }
        } catch (...) {
            package->initializing = false;
            package->bundles.clear();
            package->bundleOfAddress.clear();
            // The damaged bundle's name survives this cleanup so that the caller can ask for it
            // after the failure. With the flag, slots and index reset, initialisation may be tried
            // again.
            throw;
        }
        package->initialized = true;
    });
}

// Maps each address to its slot's position: bundles holding {x, y} and {z} give x=0, y=0, z=1.
// Slots must therefore not be reordered or removed while the index is in use. emplace refuses an
// existing key, which is how a duplicate is noticed, even one within a single bundle.
void AssetPackage::IndexAddresses() {
    for (std::size_t i = 0; i < bundles.size(); ++i)
        for (auto& address : AddressesOf(bundles[i]))
            if (!bundleOfAddress.emplace(address, i).second)
                throw FormatError("address '" + address + "' is held by two bundles of package '" + name +
                                  "'");
}

// Offline the list comes from the manifest and otherwise from the scanned entries, in stored
// order. IndexAddresses and LoadAllAssetsSync both depend on that order.
std::vector<std::string> AssetPackage::AddressesOf(const BundleSlot& slot) const {
    if (mode == PlayMode::Offline)
        return slot.Info.Addresses;
    std::vector<std::string> addresses;
    for (auto& e : slot.Entries) addresses.push_back(e.Address);
    return addresses;
}

std::string AssetPackage::BundleOf(const std::string& address) const {
    auto it = bundleOfAddress.find(address);
    return it == bundleOfAddress.end() ? std::string() : bundles[it->second].Name;
}

// The gate for loads that miss the cache: it throws until initialisation has completely succeeded,
// then throws a different error for an unknown address. KindOf and Load cast the const away
// because EnsureBundle stores the loaded bundle in the slot.
const AssetPackage::BundleSlot& AssetPackage::SlotOf(const std::string& address) const {
    if (!initialized)
        throw InvalidOperationError("package '" + name + "' is not initialized; cannot load '" + address +
                                    "'");
    auto it = bundleOfAddress.find(address);
    if (it == bundleOfAddress.end())
        throw KeyNotFoundError("package '" + name + "' holds no asset at address '" + address + "'");
    return bundles[it->second];
}

// Does nothing in editor simulation or for a loaded slot. Offline initialisation has already
// filled the slots, so calls from Load and KindOf return at once. The slot receives its bundle
// only after the last check, so a failed attempt leaves it unloaded.
void AssetPackage::EnsureBundle(BundleSlot& slot, bool async) {
    if (mode != PlayMode::Offline || slot.Loaded)
        return;
    DecryptFileInfo info{slot.Info.Name, root / slot.Info.FileName, slot.Info.Crc32};
    std::shared_ptr<AssetBundle> bundle;
    if (async) {
        auto op = decryption->LoadAssetBundleAsync(info, slot.Stream);
        if (!op)
            throw InvalidOperationError("the decryption service started no load for bundle '" + slot.Name +
                                        "'");
        // Waiting runs the work on this thread, so async chooses which service method is used and
        // does not put the load in the background.
        op->WaitForCompletion();
        if (!op->Succeeded())
            throw FormatError(op->Error());
        bundle = op->Result();
    } else {
        bundle = decryption->LoadAssetBundle(info, slot.Stream);
    }
    if (!bundle)
        throw FormatError("bundle '" + slot.Name + "' could not be loaded");
    // KindOf and Load dereference the result of FindEntry without testing it, and this check is
    // what allows that. Entries the bundle holds beyond the manifest's list are not reported.
    for (auto& address : slot.Info.Addresses)
        if (!bundle->FindEntry(address))
            throw FormatError("bundle '" + slot.Name + "' does not hold '" + address +
                              "' as its manifest says");
    slot.Loaded = std::move(bundle);
}

std::string AssetPackage::KindOf(const std::string& address, bool async) {
    auto& slot = const_cast<BundleSlot&>(SlotOf(address));
    // The index was built from these same entries, so the loop finds the address and the bundle
    // code below is reached only offline.
    if (mode == PlayMode::EditorSimulate) {
        for (auto& e : slot.Entries)
            if (e.Address == address)
                return e.Kind;
    }
    EnsureBundle(slot, async);
    return slot.Loaded->FindEntry(address)->Kind;
}

// Callers asking for one address share one asset object. The cache is consulted first and filled
// only after the factory returns, so a load that throws leaves nothing behind and the next call
// tries again.
std::shared_ptr<Asset> AssetPackage::Load(const std::string& address, bool async) {
    if (auto it = assets.find(address); it != assets.end())
        return it->second;
    auto& slot = const_cast<BundleSlot&>(SlotOf(address));
    std::shared_ptr<Asset> asset;
    if (mode == PlayMode::EditorSimulate) {
        auto entry = std::find_if(slot.Entries.begin(), slot.Entries.end(),
                                  [&](const CatalogEntry& e) { return e.Address == address; });
        asset = AssetKindRegistry::Create(entry->Kind, address, ReadAssetFile(entry->File));
    } else {
        EnsureBundle(slot, async);
        const BundleEntry* entry = slot.Loaded->FindEntry(address);
        // The bundle stays loaded, and sounds and images view their bytes in it.
        asset = AssetKindRegistry::Create(entry->Kind, address, slot.Loaded->EntryBytes(*entry), slot.Loaded);
    }
    assets.emplace(address, asset);
    return asset;
}

std::shared_ptr<Asset> AssetPackage::LoadAssetSync(const std::string& address) {
    try {
        return Load(address, false);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

// An asset a with sub-assets a1 and a2, followed by b, gives a, a1, a2, b. One failing member
// discards the whole result, though members loaded before it stay cached.
std::vector<std::shared_ptr<Asset>> AssetPackage::LoadAllAssetsSync(const std::string& address) {
    std::vector<std::shared_ptr<Asset>> result;
    try {
        const BundleSlot& slot = SlotOf(address);
        for (auto& member : AddressesOf(slot)) {
            auto asset = Load(member, false);
            result.push_back(asset);
            for (auto& sub : asset->SubAssets()) result.push_back(sub);
        }
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return {};
    }
    return result;
}

std::vector<std::shared_ptr<Asset>> AssetPackage::LoadSubAssetsSync(const std::string& address) {
    auto asset = LoadAssetSync(address);
    return asset ? asset->SubAssets() : std::vector<std::shared_ptr<Asset>>{};
}

std::shared_ptr<Asset> AssetPackage::LoadSceneSync(const std::string& address) {
    try {
        // The kind is read before loading, so an asset of another kind is refused without its
        // content being parsed.
        if (std::string kind = KindOf(address, false); kind != "Scene")
            throw InvalidOperationError("asset '" + address + "' is a " + kind + ", not a scene");
        return Load(address, false);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
}

// Nothing happens until the first poll, so even an unknown address or an uninitialised package
// shows up there and not at this call. The address is captured by value because the caller's
// string may be gone by then.
std::shared_ptr<AssetLoadOperation> AssetPackage::StartLoad(const std::string& address, bool sceneOnly) {
    std::weak_ptr<AssetPackage> self = weak_from_this();
    return std::make_shared<AssetLoadOperation>([self, address, sceneOnly]() -> std::shared_ptr<Asset> {
        try {
            auto package = self.lock();
            if (!package)
                throw InvalidOperationError("the package was destroyed before '" + address + "' loaded");
            if (sceneOnly)
                if (std::string kind = package->KindOf(address, true); kind != "Scene")
                    throw InvalidOperationError("asset '" + address + "' is a " + kind + ", not a scene");
            return package->Load(address, true);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
            // Logging alone would let the operation succeed; the rethrow is what makes
            // AsyncOperation mark it failed and keep the text.
            throw;
        }
    });
}

std::shared_ptr<AssetLoadOperation> AssetPackage::LoadAssetAsync(const std::string& address) {
    return StartLoad(address, false);
}

std::shared_ptr<AssetLoadOperation> AssetPackage::LoadSceneAsync(const std::string& address) {
    return StartLoad(address, true);
}

}  // namespace Engine
