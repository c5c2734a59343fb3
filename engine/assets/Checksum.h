#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

// CRC-32 (IEEE 802.3, the zlib polynomial) of a bundle's plain bytes, as the manifest records it.
class Checksum {
  public:
    static std::uint32_t Crc32(std::span<const std::byte> bytes, std::uint32_t previous = 0);
};

}  // namespace Engine
