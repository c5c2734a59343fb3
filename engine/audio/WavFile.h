#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Canonical 16-bit PCM WAV bytes, the form the game's sound assets take when they are not
// streamed.
class WavFile {
  public:
    // `samples` interleaved when `channels` is 2.
    static std::vector<std::byte> Encode(std::span<const std::int16_t> samples, int sampleRate, int channels);
};

}  // namespace Engine
