/*
 * Writes samples behind a 44-byte header, one byte at a time with the lowest first, so the result
 * is the same on any machine.
 */
#include "engine/audio/WavFile.h"

namespace Engine {
namespace {

// 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<std::byte>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<std::byte>& out, std::uint16_t v) {
    out.push_back(static_cast<std::byte>(v & 0xFF));
    out.push_back(static_cast<std::byte>(v >> 8));
}
// Takes exactly four characters and no ending zero, which is why "fmt " carries a space.
void PutTag(std::vector<std::byte>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
}

}  // namespace

std::vector<std::byte> WavFile::Encode(std::span<const std::int16_t> samples, int sampleRate, int channels) {
    std::vector<std::byte> out;
    // Two bytes for each sample, with the samples of all channels already counted in the span.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and itself: 44 - 8 = 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second; 22050 Hz mono gives 44100.
    PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace Engine
