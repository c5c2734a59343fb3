#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class Transform;
class SceneObject;

// Owns the running tweens and advances them in step 5 of the frame.
class TweenSystem {
  public:
    static TweenSystem& Instance();

    Tween& Add(std::unique_ptr<Tween> tween);
    void Advance(float scaledDelta, float unscaledDelta);
    void KillAll();
    std::size_t Count() const { return tweens.size(); }

    // Ready-made tweens of a scene object's transform (the target is the object).
    static Tween& LocalMoveX(SceneObject& object, float to, float duration);
    static Tween& MoveX(SceneObject& object, float worldX, float duration);
    static Tween& AnchorPosX(SceneObject& object, float to, float duration);
    static Tween& ScaleTo(SceneObject& object, float to, float duration);
    static std::unique_ptr<Tween> MakeLocalMoveX(SceneObject& object, float to, float duration);
    static Tween& Sequence(SceneObject& object);

  private:
    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<std::unique_ptr<Tween>> added;
    bool advancing = false;
};

}  // namespace Engine
