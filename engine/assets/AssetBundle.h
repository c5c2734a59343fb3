#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/ManagedStream.h"
#include "engine/core/ReadBuffer.h"

namespace Engine {

class BundleLoadOperation;

// One bundle read into memory, checked against its manifest checksum and decoded. Stays loaded
// for the rest of the process.
class AssetBundle {
  public:
    // Throws FormatError naming the bundle when the first size bytes are not a well-formed bundle.
    AssetBundle(std::string name, ReadBuffer plainBytes, std::size_t size);

    // Reads the whole stream: the length it gives at once, then pieces of readBufferSize bytes
    // to its end. Throws FormatError naming the bundle when its checksum or format check fails.
    static std::shared_ptr<AssetBundle> LoadFromStream(ManagedStream& stream, const std::string& bundleName,
                                                       std::uint32_t crc, std::uint32_t readBufferSize);
    static std::shared_ptr<BundleLoadOperation> LoadFromStreamAsync(std::shared_ptr<ManagedStream> stream,
                                                                    const std::string& bundleName,
                                                                    std::uint32_t crc,
                                                                    std::uint32_t readBufferSize);

    const std::string& BundleName() const { return name; }
    const std::vector<BundleEntry>& Entries() const { return table.Entries; }
    const BundleEntry* FindEntry(const std::string& address) const;
    std::span<const std::byte> EntryBytes(const BundleEntry& entry) const;

  private:
    std::string name;
    ReadBuffer bytes;
    std::size_t size;  // of the bundle, which may be less than the buffer's
    BundleTable table;
};

}  // namespace Engine
