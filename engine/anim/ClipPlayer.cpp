/*
 * Turns the animator's current state and time into transforms and colours for the parts of a rig.
 * Adding a clip resolves each track's path to an entry in a part list shared by all clips, and
 * that entry holds the part's rest pose. Each drawn update finds the clip for the current state,
 * puts the parts back at rest and then applies the clip's tracks on top. The rest poses are taken
 * at binding and again at creation, so later changes to a part's transform do not alter them and
 * are overwritten by the next pose.
 */
#include "engine/anim/ClipPlayer.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(Engine::ClipPlayer)

namespace Engine {

void ClipPlayer::Configure(const TemplateFields& fields) {
    for (const TemplateFields& clipFields : fields.GetList("clips"))
        AddClip(AnimationClip::Parse(clipFields));
}

void ClipPlayer::AddClip(AnimationClip clip) {
    // The tracks are bound before the clip list is touched, so a path that fails to bind throws
    // without replacing the clip the state already had.
    BoundClip bound{std::move(clip), {}};
    for (const AnimationClip::Track& track : bound.clip.Tracks())
        bound.partOfTrack.push_back(Bind(track.part, track.channel == AnimationClip::Channel::Color ||
                                                         track.channel == AnimationClip::Channel::Tint));
    // A state has at most one clip: a later one for the same state takes the earlier one's place.
    // Growing the list can move the clips, so a pointer from FindClip should not be kept across
    // this call.
    for (BoundClip& existing : clips)
        if (existing.clip.State() == bound.clip.State()) {
            existing = std::move(bound);
            return;
        }
    clips.push_back(std::move(bound));
}

// Returns an index and not a pointer because the part list may move as it grows. Clips that
// animate the same path share one part, and so one rest pose.
std::size_t ClipPlayer::Bind(const std::string& path, bool needsImage) {
    std::size_t index = 0;
    while (index < parts.size() && parts[index].path != path) ++index;
    if (index == parts.size()) {
        SceneObject& self = GetSceneObject();
        SceneObject* object = TemplateFields::Resolve(self, self, path);
        if (!object)
            throw FormatError("ClipPlayer on '" + Name() + "': part '" + path + "' names no object");
        parts.push_back(
            {path, Ref<SceneObject>(object), Ref<Image>(object->GetComponent<Image>()), {}, {}, {}, {}});
        TakeRestPose(parts.back());
    }
    // Checked for parts already in the list too, since a position track may have bound the part
    // earlier without needing an image.
    if (needsImage && !parts[index].image)
        throw FormatError("ClipPlayer on '" + Name() + "': part '" + path + "' has no Image to tint");
    return index;
}

const AnimationClip* ClipPlayer::FindClip(const std::string& state) const {
    for (const BoundClip& bound : clips)
        if (bound.clip.State() == state)
            return &bound.clip;
    return nullptr;
}

// A part whose object or image is gone keeps the values it had before.
void ClipPlayer::TakeRestPose(Part& part) {
    if (SceneObject* object = part.object.Get()) {
        const Transform& t = object->GetTransform();
        part.position = t.LocalPosition(), part.rotation = t.LocalRotation(), part.scale = t.LocalScale();
    }
    if (Image* image = part.image.Get())
        part.color = image->GetColor();
}

void ClipPlayer::OnCreate() {
    animator = GetSceneObject().GetComponent<Animator>();
    // Parts below this object are configured after it: their template pose is known only now.
    for (Part& part : parts) TakeRestPose(part);
}

void ClipPlayer::OnUpdate() {
    // No rule of the game reads a part's pose, so a run that draws nothing leaves them at rest.
    if (!animator || !Application::IsDrawn())
        return;
    const BoundClip* current = nullptr;
    for (const BoundClip& bound : clips)
        if (bound.clip.State() == animator->CurrentStateName())
            current = &bound;
    // Called even when no clip was found, since a null clip is what returns the parts to rest
    // after a state that moved them.
    Pose(current, animator->StateTime());
}

void ClipPlayer::Pose(const BoundClip* bound, float stateTime) {
    // The reset covers every part and not only those of this clip, because the previous state's
    // clip may have moved others.
    for (Part& part : parts) {
        SceneObject* object = part.object.Get();
        if (!object)
            continue;
        Transform& t = object->GetTransform();
        t.SetLocalPosition(part.position);
        t.SetLocalRotation(part.rotation);
        t.SetLocalScale(part.scale);
        if (Image* image = part.image.Get())
            image->SetColor(part.color);
    }
    if (!bound)
        return;
    const float time = bound->clip.ClipTime(stateTime);
    const std::vector<AnimationClip::Track>& tracks = bound->clip.Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // `partOfTrack` has one entry per track in track order, so the same index serves both
        // lists; changing the tracks after binding would break that.
        Part& part = parts[bound->partOfTrack[i]];
        SceneObject* object = part.object.Get();
        if (!object)
            continue;
        // Each value is combined with the stored rest pose and not with the live transform, so
        // nothing builds up over frames: a rest x of 10 with a sampled 3 gives 13 every time.
        // Scale multiplies, so a rest of 2 with 1.5 gives 3. If two tracks drive the same channel
        // of one part, the later one wins.
        const std::array<float, 4> v = AnimationClip::Sample(tracks[i], time, bound->clip.Smooth());
        Transform& t = object->GetTransform();
        switch (tracks[i].channel) {
            case AnimationClip::Channel::Position:
                t.SetLocalPosition({part.position.x + v[0], part.position.y + v[1], part.position.z});
                break;
            case AnimationClip::Channel::Rotation:
                t.SetLocalRotation({part.rotation.x, part.rotation.y, part.rotation.z + v[0]});
                break;
            case AnimationClip::Channel::Scale:
                t.SetLocalScale({part.scale.x * v[0], part.scale.y * v[1], part.scale.z});
                break;
            case AnimationClip::Channel::Color:
                if (Image* image = part.image.Get())
                    image->SetColor(
                        {part.color.r * v[0], part.color.g * v[1], part.color.b * v[2], part.color.a * v[3]});
                break;
            case AnimationClip::Channel::Tint:
                if (Image* image = part.image.Get())
                    image->SetColor({v[0], v[1], v[2], v[3]});
                break;
        }
    }
}

}  // namespace Engine
