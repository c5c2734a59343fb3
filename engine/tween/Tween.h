#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

// A value animated over time: a single tweener, or a sequence of tweens played one after the
// other. Tweens run on scaled game time unless told otherwise, so a paused game freezes them;
// a tween whose target dies is dropped silently.
class Tween {
  public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    // A tweener from the getter's value (read when it starts) to `to`.
    Tween(Getter getter, Setter setter, float to, float duration, Lifetime::Token target);
    // An empty sequence; add steps with Append.
    explicit Tween(Lifetime::Token target);

    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    // -1 loops forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count;
        loopType = type;
        return *this;
    }
    Tween& SetUnscaled(bool on) {
        unscaled = on;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete = std::move(callback);
        return *this;
    }
    // Sequences: the step starts when the previous one ends.
    Tween& Append(std::unique_ptr<Tween> step);

    void Kill() { killed = true; }
    bool IsActive() const { return !killed && !complete && !target.expired(); }
    bool IsComplete() const { return complete; }
    float Duration() const;
    const Lifetime& GetLifetime() const { return lifetime; }

    // Advances by dt seconds of the tween's clock; returns false once it is over.
    bool Advance(float scaledDelta, float unscaledDelta);

  private:
    void ApplyAt(float localTime);
    void Restart();

    Getter getter;
    Setter setter;
    float from = 0, to = 0, duration = 0;
    bool started = false;
    Ease ease = DefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int loopsDone = 0;
    float elapsed = 0;
    bool unscaled = false;
    bool killed = false;
    bool complete = false;
    std::function<void()> onComplete;
    std::vector<std::unique_ptr<Tween>> steps;
    Lifetime::Token target;
    Lifetime lifetime;
};

}  // namespace Engine
