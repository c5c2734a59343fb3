/*
 * Turns clip descriptions into validated keyframe tracks and computes a track's value at a given
 * moment. Parse builds the clip and passes every track through AddTrack, which guarantees the
 * non-empty, time-ordered keys that Sample relies on. For playback, a caller first maps the time
 * spent in a state to clip time with ClipTime, then passes that time to Sample for each track.
 * Width and Neutral define how many numbers a channel reads and what its unused slots hold.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/scene/TemplateFields.h"

namespace Engine {

namespace {
struct ChannelField {
    const char* key;
    AnimationClip::Channel channel;
};
// The order here is the order in which one described track's channels are added to the clip. Tint
// therefore comes after color, and a player that applies tracks in order lets it win.
constexpr ChannelField ChannelFields[] = {{"position", AnimationClip::Channel::Position},
                                          {"rotation", AnimationClip::Channel::Rotation},
                                          {"scale", AnimationClip::Channel::Scale},
                                          {"color", AnimationClip::Channel::Color},
                                          {"tint", AnimationClip::Channel::Tint}};
}  // namespace

AnimationClip::AnimationClip(std::string state_, float length_, bool loop_, bool smooth_)
    : state(std::move(state_)), length(length_), loop(loop_), smooth(smooth_) {}

AnimationClip AnimationClip::Parse(const TemplateFields& fields) {
    std::string state = fields.GetString("state");
    if (state.empty())
        throw FormatError(fields.Where() + ": a clip needs a 'state'");
    float length = fields.GetFloat("length", 0);
    // Written as a negation so that NaN is refused as well. ClipTime needs a positive length,
    // because fmod by zero gives NaN.
    if (!(length > 0))
        throw FormatError(fields.Where() + ": clip '" + state + "' needs a positive 'length'");
    AnimationClip clip(state, length, fields.GetBool("loop", false), fields.GetBool("smooth", false));
    for (const TemplateFields& trackFields : fields.GetList("tracks")) {
        if (!trackFields.Has("part"))
            throw FormatError(trackFields.Where() +
                              ": a track needs its 'part' (\"\" for the player's own object)");
        std::string part = trackFields.GetString("part");
        // One described track can yield up to five tracks, one for each channel present. Comparing
        // the count afterwards shows whether it yielded any.
        const std::size_t before = clip.tracks.size();
        for (const ChannelField& field : ChannelFields) {
            if (!trackFields.Has(field.key))
                continue;
            std::vector<float> flat = trackFields.GetFloats(field.key);
            // One key is its time plus the channel's numbers: 2 for rotation, 3 for position and
            // scale, 5 for color and tint. Six numbers under 'position' thus make two keys, while
            // seven are refused.
            const std::size_t stride = static_cast<std::size_t>(Width(field.channel)) + 1;
            if (flat.empty() || flat.size() % stride != 0)
                throw FormatError(trackFields.Where() + ": '" + field.key + "' must hold keys of " +
                                  std::to_string(stride) + " numbers (time first)");
            Track track{part, field.channel, {}};
            for (std::size_t i = 0; i < flat.size(); i += stride) {
                // Starting from the neutral value fills the slots that the channel doesn't read.
                Key key{flat[i], Neutral(field.channel)};
                for (std::size_t k = 1; k < stride; ++k) key.value[k - 1] = flat[i + k];
                track.keys.push_back(key);
            }
            clip.AddTrack(std::move(track), trackFields.Where());
        }
        if (clip.tracks.size() == before)
            throw FormatError(trackFields.Where() +
                              ": a track moves nothing (position, rotation, scale, color or tint)");
    }
    return clip;
}

void AnimationClip::AddTrack(Track track, const std::string& where) {
    if (track.keys.empty())
        throw FormatError(where + ": a track needs at least one key");
    // Equal times are allowed, and two keys at the same time make the value jump there.
    for (std::size_t i = 1; i < track.keys.size(); ++i)
        if (track.keys[i].time < track.keys[i - 1].time)
            throw FormatError(where + ": keys of '" + track.part + "' are not in time order");
    tracks.push_back(std::move(track));
}

// With a length of 2, a state time of 5 gives 1 in a loop (5 - 2 - 2) and 2 in a one-shot. An
// exact multiple of the length wraps to 0, so a loop's result stays below its length.
float AnimationClip::ClipTime(float stateTime) const {
    if (stateTime <= 0)
        return 0;
    if (!loop)
        return std::min(stateTime, length);
    return std::fmod(stateTime, length);
}

// Needs at least one key. For keys of 10 at time 0 and 20 at time 2, time 0.5 gives f = 0.25 and
// the value 12.5. When smooth, f becomes 0.0625 * 2.5 = 0.15625 and the value 11.5625.
std::array<float, 4> AnimationClip::Sample(const Track& track, float time, bool smooth) {
    const std::vector<Key>& keys = track.keys;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The two checks above leave a time strictly between the first and last keys, so this search
    // ends before running off the list.
    std::size_t next = 1;
    while (keys[next].time < time) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    float span = b.time - a.time;
    float f = span > 0 ? (time - a.time) / span : 1;
    if (smooth)
        f = f * f * (3 - 2 * f);
    std::array<float, 4> out{};
    // All four slots are blended whatever the channel's width; slots that are equal in both keys
    // keep their value.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

int AnimationClip::Width(Channel channel) {
    switch (channel) {
        case Channel::Rotation:
            return 1;
        case Channel::Color:
        case Channel::Tint:
            return 4;
        default:
            return 2;
    }
}

std::array<float, 4> AnimationClip::Neutral(Channel channel) {
    switch (channel) {
        case Channel::Scale:
            return {1, 1, 0, 0};
        case Channel::Color:
        case Channel::Tint:
            return {1, 1, 1, 1};
        default:
            return {0, 0, 0, 0};
    }
}

}  // namespace Engine
