#pragma once
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

class SoundAsset;

// A player of one clip at a time. Levels run from 0 to 1; larger values play at full level.
// Whether it is playing follows the clip's length in real time, with or without a device.
class AudioSource : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "AudioSource")
    ~AudioSource() override;

    void SetClip(std::shared_ptr<const SoundAsset> newClip) { clip = std::move(newClip); }
    const std::shared_ptr<const SoundAsset>& Clip() const { return clip; }
    void SetLoop(bool on) { loop = on; }
    bool Loop() const { return loop; }
    float Volume() const { return volume; }
    void SetVolume(float level);
    void Play();
    void Stop();
    bool IsPlaying() const;

    // Seconds of a clip: read from a WAV header, else a short default.
    static double ClipSeconds(const SoundAsset& clip);

  private:
    std::shared_ptr<const SoundAsset> clip;
    bool loop = false;
    float volume = 1;
    bool playing = false;
    double endsAt = 0;
    int channel = -1;
};

// Marks the object that hears the game.
class AudioListener : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "AudioListener")
};

}  // namespace Engine
