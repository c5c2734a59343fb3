#pragma once
// The hook through which offline play opens every bundle file: the game decides how the stored
// bytes are turned back into the bundle the asset system reads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ManagedStream.h"

namespace Engine {

class AssetBundle;
class BundleLoadOperation;

struct DecryptFileInfo {
    std::string BundleName;
    std::filesystem::path FileLoadPath;
    // Checksum of the bundle's plain bytes, from the manifest.
    std::uint32_t FileLoadCRC = 0;
};

class IDecryptionServices {
  public:
    virtual ~IDecryptionServices() = default;
    // Opens the stream into managedStream (the caller owns it from then on) and loads the bundle
    // from it; throws FormatError naming the bundle when it cannot be read.
    virtual std::shared_ptr<AssetBundle> LoadAssetBundle(const DecryptFileInfo& fileInfo,
                                                         std::shared_ptr<ManagedStream>& managedStream) = 0;
    virtual std::shared_ptr<BundleLoadOperation> LoadAssetBundleAsync(
        const DecryptFileInfo& fileInfo, std::shared_ptr<ManagedStream>& managedStream) = 0;
    virtual std::uint32_t GetManagedReadBufferSize() = 0;
};

}  // namespace Engine
