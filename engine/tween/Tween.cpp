/*
 * Moves a value from start to end over time, or plays a list of steps on one shared clock. Advance
 * keeps the clock, the loops and completion, while ApplyAt turns a local time into a setter call
 * and recurses into steps. A sequence does not call Advance on its steps, so their own loops and
 * callbacks play no part.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace Engine {

Tween::Tween(Getter g, Setter s, float to_, float duration_, Lifetime::Token target_)
    : getter(std::move(g)), setter(std::move(s)), to(to_), duration(duration_), target(std::move(target_)) {}

Tween::Tween(Lifetime::Token target_) : ease(Ease::Linear), target(std::move(target_)) {}

Tween& Tween::Append(std::unique_ptr<Tween> step) {
    steps.push_back(std::move(step));
    return *this;
}

float Tween::Duration() const {
    if (steps.empty())
        return duration;
    float total = 0;
    for (auto& s : steps) total += s->Duration();
    return total;
}

void Tween::ApplyAt(float localTime) {
    if (!steps.empty()) {
        float start = 0;
        for (auto& s : steps) {
            float d = s->Duration();
            // Later steps stay untouched until reached, so their getter reads what earlier steps
            // left. With steps of 0.3 and 0.2 at time 0.4, the first is held at 0.3 and the second
            // gets 0.1.
            if (localTime >= start)
                s->ApplyAt(std::min(localTime - start, d));
            start += d;
        }
        return;
    }
    if (!started) {
        from = getter ? getter() : 0;
        started = true;
    }
    float t = duration > 0 ? std::clamp(localTime / duration, 0.0f, 1.0f) : 1.0f;
    if (setter)
        setter(from + (to - from) * Evaluate(ease, t));
}

// Leaves started and from alone, so a repeated loop begins at the value first read.
void Tween::Restart() {
    elapsed = 0;
    for (auto& s : steps) s->Restart();
}

bool Tween::Advance(float scaledDelta, float unscaledDelta) {
    if (!IsActive())
        return false;
    float total = Duration();
    elapsed += unscaled ? unscaledDelta : scaledDelta;
    for (;;) {
        if (elapsed < total) {
            float local = elapsed;
            if (loopType == LoopType::Yoyo && loopsDone % 2 == 1)
                local = total - elapsed;
            ApplyAt(local);
            return true;
        }
        // One loop finished: show its end, then loop or complete.
        ApplyAt(loopType == LoopType::Yoyo && loopsDone % 2 == 1 ? 0 : total);
        ++loopsDone;
        if (loops >= 0 && loopsDone >= loops) {
            complete = true;
            if (onComplete)
                onComplete();
            return false;
        }
        // The excess carries into the next loop: 0.6 of 0.5 leaves 0.1, which a Yoyo's second pass
        // shows as local time 0.4.
        float over = elapsed - total;
        if (loopType == LoopType::Restart) {
            for (auto& s : steps) s->Restart();
        }
        elapsed = total > 0 ? over : 0;
        if (total <= 0)
            return true;  // a zero-length loop waits for the next frame
    }
}

}  // namespace Engine
