/*
 * Computes the CRC-32 eight bytes per step from tables built at compile time, then takes the last
 * zero to seven bytes singly. Passing one piece's result as previous for the next gives the
 * checksum of both joined.
 */
#include "engine/assets/Checksum.h"

#include <array>
#include <bit>
#include <cstring>

namespace Engine {
namespace {

// Eight tables so the loop consumes eight bytes per step (slicing-by-8); a byte-at-a-time CRC
// would cost more than reading the bundle.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // t[s][i] is the effect of byte i followed by s zero bytes, so table 7 serves the first of
    // eight bytes and table 0 the last.
    for (std::size_t i = 0; i < 256; ++i)
        for (std::size_t s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    return t;
}

constexpr Tables CrcTables = MakeTables();

}  // namespace

std::uint32_t Checksum::Crc32(std::span<const std::byte> bytes, std::uint32_t previous) {
    // Undoes the inversion at the end of an earlier call; empty input therefore returns previous
    // unchanged.
    std::uint32_t crc = ~previous;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    while (n >= 8) {
        std::uint32_t lo = 0;
        std::uint32_t hi = 0;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        // The lookups expect the first byte in memory in the lowest bits.
        if constexpr (std::endian::native == std::endian::big) {
            lo = __builtin_bswap32(lo);
            hi = __builtin_bswap32(hi);
        }
        lo ^= crc;
        crc = CrcTables[7][lo & 0xFF] ^ CrcTables[6][(lo >> 8) & 0xFF] ^ CrcTables[5][(lo >> 16) & 0xFF] ^
              CrcTables[4][lo >> 24] ^ CrcTables[3][hi & 0xFF] ^ CrcTables[2][(hi >> 8) & 0xFF] ^
              CrcTables[1][(hi >> 16) & 0xFF] ^ CrcTables[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n-- > 0) crc = CrcTables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace Engine
