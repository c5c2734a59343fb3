#include "engine/assets/BundleCipher.h"

#include <algorithm>
#include <cstring>

namespace Engine {

void BundleCipher::Apply(std::span<std::byte> bytes, std::uint8_t key) {
    Apply(bytes, bytes, key);
}

void BundleCipher::Apply(std::span<const std::byte> source, std::span<std::byte> target, std::uint8_t key) {
    // Explicit 16-byte vectors (SSE2 on every x86-64, NEON on arm64): g++ at -O2 does not
    // vectorise a byte loop, and this runs over every bundle byte.
    using Vec = std::uint64_t __attribute__((vector_size(16)));
    const std::uint64_t wide = 0x0101010101010101ull * key;
    const Vec wideVec = {wide, wide};
    const std::byte* in = source.data();
    std::byte* out = target.data();
    std::size_t n = std::min(source.size(), target.size());
    while (n >= 64) {
        Vec v[4];
        std::memcpy(v, in, 64);
        v[0] ^= wideVec;
        v[1] ^= wideVec;
        v[2] ^= wideVec;
        v[3] ^= wideVec;
        std::memcpy(out, v, 64);
        in += 64;
        out += 64;
        n -= 64;
    }
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, in, 8);
        w ^= wide;
        std::memcpy(out, &w, 8);
        in += 8;
        out += 8;
        n -= 8;
    }
    const auto k = static_cast<std::byte>(key);
    for (; n > 0; --n) *out++ = *in++ ^ k;
}

}  // namespace Engine
