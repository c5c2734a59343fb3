/*
 * Keeps the running tweens in one list, steps them together and drops those that are no longer
 * active. The factories wrap a transform's getter and setter in a Tween bound to the object's
 * lifetime token, and all but MakeLocalMoveX register it at once. While Advance walks the list,
 * new tweens wait in a second list that is merged afterwards.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

TweenSystem& TweenSystem::Instance() {
    static TweenSystem system;
    return system;
}

// The returned reference points at the heap object, so a move between the lists keeps it valid; it
// dangles once the tween is erased. A tween added during Advance gets its first step in the next
// call.
Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
    Tween& ref = *tween;
    (advancing ? added : tweens).push_back(std::move(tween));
    return ref;
}

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
    advancing = true;
    for (auto& t : tweens) {
        // A std::exception ends only the tween that threw it; the rest still advance.
        try {
            if (!t->Advance(scaledDelta, unscaledDelta))
                t->Kill();
        } catch (const std::exception& error) {
            Debug::LogException("Tween", error);
            t->Kill();
        }
    }
    advancing = false;
    std::erase_if(tweens, [](auto& t) { return !t->IsActive(); });
    for (auto& t : added) tweens.push_back(std::move(t));
    added.clear();
}

void TweenSystem::KillAll() {
    for (auto& t : tweens) t->Kill();
    // A tween callback may call this during Advance, so the list being walked is only marked and
    // the sweep there erases it.
    if (!advancing)
        tweens.clear();
    added.clear();
}

// The lambdas hold a raw Transform pointer; for a registered tween, Advance tests the lifetime
// token before calling them. The result is not registered yet, so it can go to Append or Add.
std::unique_ptr<Tween> TweenSystem::MakeLocalMoveX(SceneObject& object, float to, float duration) {
    Transform* t = &object.GetTransform();
    return std::make_unique<Tween>([t] { return t->LocalPosition().x; },
                                   [t](float x) {
                                       // y and z are read afresh, so changes made to them during
                                       // the tween survive.
                                       Vector3 p = t->LocalPosition();
                                       t->SetLocalPosition({x, p.y, p.z});
                                   },
                                   to, duration, object.GetLifetime().Observe());
}

Tween& TweenSystem::LocalMoveX(SceneObject& object, float to, float duration) {
    return Instance().Add(MakeLocalMoveX(object, to, duration));
}

Tween& TweenSystem::MoveX(SceneObject& object, float worldX, float duration) {
    Transform* t = &object.GetTransform();
    return Instance().Add(std::make_unique<Tween>([t] { return t->Position().x; },
                                                  [t](float x) {
                                                      Vector3 p = t->Position();
                                                      t->SetPosition({x, p.y, p.z});
                                                  },
                                                  worldX, duration, object.GetLifetime().Observe()));
}

Tween& TweenSystem::AnchorPosX(SceneObject& object, float to, float duration) {
    Transform* t = &object.GetTransform();
    return Instance().Add(std::make_unique<Tween>([t] { return t->AnchoredPosition().x; },
                                                  [t](float x) {
                                                      Vector2 p = t->AnchoredPosition();
                                                      t->SetAnchoredPosition({x, p.y});
                                                  },
                                                  to, duration, object.GetLifetime().Observe()));
}

// Only x is read as the start but all axes are written, so a scale of (1, 2, 1) becomes uniform at
// the first step.
Tween& TweenSystem::ScaleTo(SceneObject& object, float to, float duration) {
    Transform* t = &object.GetTransform();
    return Instance().Add(std::make_unique<Tween>([t] { return t->LocalScale().x; },
                                                  [t](float s) {
                                                      t->SetLocalScale({s, s, s});
                                                  },
                                                  to, duration, object.GetLifetime().Observe()));
}

// An empty sequence has duration 0 and completes at the first Advance, so append the steps before
// that.
Tween& TweenSystem::Sequence(SceneObject& object) {
    return Instance().Add(std::make_unique<Tween>(object.GetLifetime().Observe()));
}

}  // namespace Engine
