#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

class Animator;
class Image;
class SceneObject;

// Poses a cut-out rig from the clip of its animator's current state. Sits beside the Animator
// (after it, so it reads this frame's state time). Every frame each part starts from its rest
// pose, the pose it had when it was bound, so a part that the current clip leaves alone stands
// as drawn, and a state without a clip shows the rig at rest.
class ClipPlayer : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "ClipPlayer")

    // Binds the clip's parts now; a part path that names nothing, or a colour or tint track on a
    // part without an Image, fails with FormatError.
    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(const std::string& state) const;

    void Configure(const TemplateFields& fields) override;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    struct Part {
        std::string path;
        Ref<SceneObject> object;
        Ref<Image> image;
        Vector3 position, rotation, scale;
        Color color;
    };
    struct BoundClip {
        AnimationClip clip;
        std::vector<std::size_t> partOfTrack;
    };

    std::size_t Bind(const std::string& path, bool needsImage);
    static void TakeRestPose(Part& part);
    void Pose(const BoundClip* bound, float stateTime);

    std::vector<Part> parts;
    std::vector<BoundClip> clips;
    Ref<Animator> animator;
};

}  // namespace Engine
