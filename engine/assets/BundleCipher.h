#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

// Every byte of a bundle file is combined with one key byte by exclusive or; applying the key
// again restores it. Shared by the packer, which scrambles, and the game's stream, which
// unscrambles.
class BundleCipher {
  public:
    static void Apply(std::span<std::byte> bytes, std::uint8_t key);
    // Writes source combined with the key to target (of at least source's size), in one pass.
    static void Apply(std::span<const std::byte> source, std::span<std::byte> target, std::uint8_t key);
};

}  // namespace Engine
