/*
 * Plays one clip through the current audio device while keeping its own time. Play works out an
 * end time from the clip's length, and IsPlaying compares it with the real-time clock without
 * asking the device. A negative channel means there is nothing on the device to stop or adjust.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/SoundAsset.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(Engine::AudioSource)
ENGINE_REGISTER_COMPONENT(Engine::AudioListener)

namespace Engine {

AudioSource::~AudioSource() {
    if (channel >= 0 && AudioDevice::Current())
        AudioDevice::Current()->Stop(channel);
}

void AudioSource::SetVolume(float level) {
    volume = level;
    // Only the level sent to the device is clamped; Volume still returns the value that was set.
    if (channel >= 0 && AudioDevice::Current())
        AudioDevice::Current()->SetLevel(channel, std::clamp(level, 0.0f, 1.0f));
}

void AudioSource::Play() {
    if (!clip)
        return;
    // Frees the old channel and resets it to -1, which is what remains when there is no device.
    Stop();
    playing = true;
    endsAt = Time::RealtimeSinceStart() + ClipSeconds(*clip);
    if (AudioDevice* device = AudioDevice::Current())
        channel = device->Play(*clip, std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::Stop() {
    if (channel >= 0 && AudioDevice::Current())
        AudioDevice::Current()->Stop(channel);
    channel = -1;
    playing = false;
}

bool AudioSource::IsPlaying() const {
    return playing && (loop || Time::RealtimeSinceStart() < endsAt);
}

double AudioSource::ClipSeconds(const SoundAsset& clip) {
    const auto& bytes = clip.Bytes;
    // Canonical WAV: byte rate at offset 28, data size in the "data" chunk.
    if (bytes.size() >= 44 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        auto u32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                   static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                   static_cast<std::uint32_t>(bytes[at + 3]) << 24;
        };
        std::uint32_t byteRate = u32(28);
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            std::uint32_t size = u32(at + 4);
            if (std::memcmp(bytes.data() + at, "data", 4) == 0 && byteRate > 0)
                return double(size) / byteRate;
            // Skips the 8-byte chunk header, the data and the pad byte after an odd size: a 5-byte
            // chunk at 12 leads to 12 + 8 + 5 + 1 = 26.
            at += 8 + size + (size & 1);
        }
    }
    return 0.5;
}

}  // namespace Engine
