#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// 16-bit samples to an Ogg Vorbis stream with a fixed serial number, so the same samples always
// give the same bytes.
class VorbisEncoder {
  public:
    using Comments = std::vector<std::pair<std::string, std::string>>;
    // `samples` interleaved when `channels` is 2.
    static std::vector<std::byte> Encode(std::span<const std::int16_t> samples, int sampleRate, int channels,
                                         const Comments& comments = {});
};

}  // namespace Engine
