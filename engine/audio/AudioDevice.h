#pragma once
#include <memory>

namespace Engine {

class SoundAsset;

// What an audio back end offers: playing decoded clips on channels. Without one the game runs
// silent; players still keep time, so "is it playing" answers the same.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Returns a channel id, or -1 when the clip cannot be played.
    virtual int Play(const SoundAsset& clip, float level, bool loop) = 0;
    virtual void SetLevel(int channel, float level) = 0;
    virtual void Stop(int channel) = 0;

    static AudioDevice* Current();
    static void SetCurrent(AudioDevice* device);
};

}  // namespace Engine
