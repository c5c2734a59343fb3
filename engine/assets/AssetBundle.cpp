/*
 * Reads a bundle from a stream into one block of memory, verifies it and gives access to the
 * assets packed inside. LoadFromStream collects the bytes, compares their CRC-32 with the expected
 * one and only then lets the constructor decode the entry table. Callers look up an entry by
 * address and pass it to EntryBytes for a view into that block.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>

#include "engine/assets/BundleLoadOperation.h"
#include "engine/assets/Checksum.h"
#include "engine/core/Errors.h"

namespace Engine {

// The parameters are moved from first, so decoding must use the members. It also relies on name
// and bytes being declared before table.
AssetBundle::AssetBundle(std::string name, std::vector<std::byte> plainBytes)
    : name(std::move(name)), bytes(std::move(plainBytes)), table(BundleFormat::Decode(this->name, bytes)) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(ManagedStream& stream, const std::string& bundleName,
                                                         std::uint32_t crc, std::uint32_t readBufferSize) {
    if (readBufferSize == 0)
        throw InvalidOperationError("bundle read buffer size must not be 0");
    // Capped at 1 GiB so that the size fits the int that Read takes.
    const int piece = static_cast<int>(std::min<std::uint32_t>(readBufferSize, 1u << 30));
    // Room for one piece past the expected length, so the final read that finds the end does
    // not reallocate the whole bundle.
    const auto length = static_cast<std::size_t>(std::max<std::int64_t>(stream.Length(), 0));
    std::vector<std::byte> data;
    data.reserve(length + static_cast<std::size_t>(piece));
    data.resize(length);
    std::size_t pos = 0;
    for (;;) {
        // Each read needs room for a whole piece. With length 100 and piece 64 the buffer grows
        // from 100 to 128, then to 164, exactly the reserved size; the last read returns 0 and the
        // buffer is trimmed to 100.
        if (data.size() - pos < static_cast<std::size_t>(piece))
            data.resize(pos + static_cast<std::size_t>(piece));
        std::span<std::byte> window(data.data() + pos, static_cast<std::size_t>(piece));
        int n = stream.Read(window, 0, piece);
        if (n <= 0)
            break;
        pos += static_cast<std::size_t>(n);
    }
    data.resize(pos);
    if (Checksum::Crc32(data) != crc)
        throw FormatError("bundle '" + bundleName +
                          "' failed its checksum check: wrong key, or a damaged or truncated file");
    return std::make_shared<AssetBundle>(bundleName, std::move(data));
}

std::shared_ptr<BundleLoadOperation> AssetBundle::LoadFromStreamAsync(std::shared_ptr<ManagedStream> stream,
                                                                      const std::string& bundleName,
                                                                      std::uint32_t crc,
                                                                      std::uint32_t readBufferSize) {
    // The captured shared pointer keeps the stream alive for as long as the operation holds this
    // function.
    return std::make_shared<BundleLoadOperation>([stream, bundleName, crc, readBufferSize] {
        return LoadFromStream(*stream, bundleName, crc, readBufferSize);
    });
}

const BundleEntry* AssetBundle::FindEntry(const std::string& address) const {
    for (auto& e : table.Entries)
        if (e.Address == address)
            return &e;
    return nullptr;
}

// The entry's offset counts from the start of the payload. The entry must come from this bundle,
// since subspan doesn't check the range, and the view is valid only while the bundle lives.
std::span<const std::byte> AssetBundle::EntryBytes(const BundleEntry& entry) const {
    return std::span<const std::byte>(bytes).subspan(table.PayloadStart + entry.Offset, entry.Size);
}

}  // namespace Engine
