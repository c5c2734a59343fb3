#pragma once
// The plain layout of a bundle file, before it is scrambled (all integers little-endian):
//   "QBND", u32 version, u32 entry count, u32 table size in bytes
//   table: per entry  u16 + address, u16 + kind, u64 payload offset, u64 size,
//                     u32 sub-asset count, per sub-asset u16 + name
//   payload: the entries' bytes, offsets counted from the end of the table
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct BundleEntry {
    std::string Address;
    std::string Kind;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    std::vector<std::string> SubAssets;
};

struct BundleTable {
    std::vector<BundleEntry> Entries;
    std::size_t PayloadStart = 0;
};

class BundleFormat {
  public:
    static constexpr std::uint32_t Version = 1;

    // Offsets and sizes of entries are filled in from payloads.
    static std::vector<std::byte> Encode(std::vector<BundleEntry> entries,
                                         const std::vector<std::span<const std::byte>>& payloads);
    // Throws FormatError naming the bundle when the bytes are not a well-formed bundle.
    static BundleTable Decode(const std::string& bundleName, std::span<const std::byte> plain);
};

}  // namespace Engine
