#pragma once
#include <array>
#include <string>
#include <vector>

namespace Engine {

class TemplateFields;

// The keyframed motion of a rig's parts during one animator state. A track moves one channel
// of one part (a path below the player's object, "" for the object itself). Key values are
// relative to the part's rest pose: position and rotation are added to it, scale and colour
// multiply it; a tint is the colour itself (so a part hidden at rest can show). Values are
// linear between keys (or eased in and out of each key in a smooth clip, for breathing and
// bobbing) and held before the first and after the last.
class AnimationClip {
  public:
    enum class Channel { Position, Rotation, Scale, Color, Tint };

    struct Key {
        float time = 0;
        std::array<float, 4> value{};
    };
    struct Track {
        std::string part;
        Channel channel = Channel::Position;
        std::vector<Key> keys;
    };

    AnimationClip(std::string state, float length, bool loop, bool smooth = false);

    // Reads {"state", "length", "loop", "smooth", "tracks": [{"part", "position": [t, x, y, ...],
    // "rotation": [t, degrees, ...], "scale": [t, x, y, ...], "color" and "tint": [t, r, g, b, a,
    // ...]}]}.
    static AnimationClip Parse(const TemplateFields& fields);

    // Fails with FormatError (naming `where`) when the keys are empty or not in time order.
    void AddTrack(Track track, const std::string& where = "clip");

    const std::string& State() const { return state; }
    float Length() const { return length; }
    bool Loops() const { return loop; }
    bool Smooth() const { return smooth; }
    const std::vector<Track>& Tracks() const { return tracks; }

    // The clip's time after `stateTime` seconds in its state: wrapped for a loop, held at the
    // end for a one-shot.
    float ClipTime(float stateTime) const;

    static std::array<float, 4> Sample(const Track& track, float time, bool smooth = false);
    // How many numbers a key of the channel holds after its time.
    static int Width(Channel channel);
    // The value of a channel that leaves the rest pose as it is.
    static std::array<float, 4> Neutral(Channel channel);

  private:
    std::string state;
    float length;
    bool loop;
    bool smooth;
    std::vector<Track> tracks;
};

}  // namespace Engine
