/*
 * Reads a bundle's bytes from a stream into one buffer, compares their checksum with the expected
 * one, and only then decodes the table that locates each entry. The asynchronous form wraps the
 * same steps in an operation. Lookups go through the decoded table, and entry bytes are handed out
 * as views into the buffer, so they are valid only while the bundle lives.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>

#include "engine/assets/BundleLoadOperation.h"
#include "engine/assets/Checksum.h"
#include "engine/core/Errors.h"

namespace Engine {

// The initialisers rely on the members' declaration order: the table is decoded last, from the
// stored bytes. The name needs `this->`, because the parameter of the same name has already been
// moved from.
AssetBundle::AssetBundle(std::string name, ReadBuffer plainBytes, std::size_t size)
    : name(std::move(name)),
      bytes(std::move(plainBytes)),
      size(size),
      table(BundleFormat::Decode(this->name, std::span<const std::byte>(bytes.Data(), size))) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(ManagedStream& stream, const std::string& bundleName,
                                                         std::uint32_t crc, std::uint32_t readBufferSize) {
    if (readBufferSize == 0)
        throw InvalidOperationError("bundle read buffer size must not be 0");
    // The stream takes its count as an int, so this cap keeps the cast below from overflowing.
    constexpr std::size_t MaxRead = 1u << 30;
    const auto piece = std::min<std::size_t>(readBufferSize, MaxRead);
    // Room for one piece past the expected length, so the final read that finds the end does
    // not reallocate the whole bundle.
    const auto length = static_cast<std::size_t>(std::max<std::int64_t>(stream.Length(), 0));
    ReadBuffer data(length + piece);
    std::size_t pos = 0;
    for (;;) {
        if (data.Size() - pos < piece) {
            // Longer than it said: the checksum will tell, but all of it is read first.
            ReadBuffer larger(2 * data.Size());
            std::copy_n(data.Data(), pos, larger.Data());
            data = std::move(larger);
        }
        // Asks for all that remains of the stated length, but for no less than one piece. With a
        // length of 1000 and pieces of 256, the first read asks for 1000; once that is filled, the
        // next asks for 256, which just fits the 1256-byte buffer, and finds the end.
        const std::size_t wanted = std::min(std::max(piece, length > pos ? length - pos : 0), MaxRead);
        int n = stream.Read(std::span<std::byte>(data.Data() + pos, wanted), 0, static_cast<int>(wanted));
        if (n <= 0)
            break;
        pos += static_cast<std::size_t>(n);
    }
    // Checked before decoding and over the bytes actually read, so a short stream is reported here
    // and not as a malformed table.
    if (Checksum::Crc32(std::span<const std::byte>(data.Data(), pos)) != crc)
        throw FormatError("bundle '" + bundleName +
                          "' failed its checksum check: wrong key, or a damaged or truncated file");
    return std::make_shared<AssetBundle>(bundleName, std::move(data), pos);
}

std::shared_ptr<BundleLoadOperation> AssetBundle::LoadFromStreamAsync(std::shared_ptr<ManagedStream> stream,
                                                                      const std::string& bundleName,
                                                                      std::uint32_t crc,
                                                                      std::uint32_t readBufferSize) {
    // The function holds its own share of the stream, so the caller may let go of it before the
    // load runs.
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

// Entry offsets count from the start of the payload: with a payload at 100, an entry of offset 20
// and size 8 covers bytes 120 to 127.
std::span<const std::byte> AssetBundle::EntryBytes(const BundleEntry& entry) const {
    return std::span<const std::byte>(bytes.Data(), size).subspan(table.PayloadStart + entry.Offset, entry.Size);
}

}  // namespace Engine
