/*
 * Turns interleaved 16-bit samples into a complete Ogg Vorbis stream in memory. Encode sets up the
 * codec, writes the three header packets, then feeds the samples in chunks: blocks become packets,
 * packets become pages, and Append copies each finished page to the result. All codec state is
 * local to the call.
 */
#include "engine/audio/music/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace Engine {
namespace {

// Quality 0.5 (about 160 kbit/s for stereo music) keeps a soft passage free of the encoder's
// warble at a third of the size of 0.9.
constexpr float Quality = 0.5f;
constexpr int Serial = 0x57465200;

// A page only points into the stream's own buffers, so its bytes are copied before the next libogg
// call can overwrite them.
void Append(std::vector<std::byte>& out, const ogg_page& page) {
    auto put = [&](const unsigned char* data, long size) {
        for (long i = 0; i < size; ++i) out.push_back(static_cast<std::byte>(data[i]));
    };
    put(page.header, page.header_len);
    put(page.body, page.body_len);
}

}  // namespace

std::vector<std::byte> VorbisEncoder::Encode(std::span<const std::int16_t> samples, int sampleRate,
                                             int channels, const Comments& comments) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, Quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder does not take " + std::to_string(channels) +
                                 " channels at " + std::to_string(sampleRate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (auto& [key, value] : comments) vorbis_comment_add_tag(&comment, key.c_str(), value.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, Serial);

    std::vector<std::byte> out;
    out.reserve(samples.size() / 8);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushed at once because Vorbis requires the audio to start on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Whole frames only: 7 samples in stereo give 3 frames, and the last sample is dropped.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t Chunk = 4096;
    bool finished = false;
    for (std::size_t at = 0; !finished;) {
        std::size_t n = std::min(Chunk, frames - at);
        // Writing 0 frames marks the end of the stream, so the encoder releases its last blocks.
        // 10000 frames go in as 4096, 4096, 1808 and then this 0; empty input comes here at once.
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
            finished = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // One array per channel, scaled to floats: -32768 becomes -1.0 and 32767 just under 1.
            for (std::size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        samples[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] /
                        32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // The info goes last, since the dsp state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace Engine
