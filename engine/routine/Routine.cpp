/*
 * Drives coroutines across frames. Begin() runs a fresh routine to its first wait; Advance() then
 * uses Step() to go down the chain of awaited children and resume the innermost one once its wait
 * is over. The wait functions record the current frame, and a clock value where needed, in a
 * WaitState that Ready() tests later. An exception stays in the promise of the routine that failed
 * until its parent or the caller of Begin() or Advance() receives it.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"

namespace Engine {

bool WaitState::Ready() const {
    if (kind == Kind::None)
        return true;
    // Holds even for a wait of zero length: Wait(0) begun in frame 10 is first ready in frame 11.
    if (Time::FrameCount() <= frame)
        return false;
    switch (kind) {
        case Kind::Scaled:
            return Time::TimeSinceStart() >= until;
        case Kind::Realtime:
            return Time::RealtimeSinceStart() >= until;
        case Kind::Frame:
            return true;
        case Kind::Predicate:
            return !predicate || predicate();
        default:
            return true;
    }
}

namespace {
WaitState MakeWait(WaitState::Kind kind, double until = 0) {
    WaitState s;
    s.kind = kind;
    s.until = until;
    s.frame = Time::FrameCount();
    return s;
}
}  // namespace

WaitAwaiter Wait(float seconds) {
    return {MakeWait(WaitState::Kind::Scaled, Time::TimeSinceStart() + static_cast<double>(seconds))};
}
WaitAwaiter WaitRealtime(float seconds) {
    return {MakeWait(WaitState::Kind::Realtime, Time::RealtimeSinceStart() + static_cast<double>(seconds))};
}
WaitAwaiter NextFrame() {
    return {MakeWait(WaitState::Kind::Frame)};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitState s = MakeWait(WaitState::Kind::Predicate);
    s.predicate = std::move(predicate);
    return {std::move(s)};
}

bool Routine::Begin(Handle h) {
    h.resume();
    if (h.done() && h.promise().exception)
        std::rethrow_exception(h.promise().exception);
    return h.done();
}

bool Routine::Step(Handle h) {
    auto& promise = h.promise();
    if (promise.child) {
        if (!Step(promise.child))
            return false;
        // Cleared before the resume below, because the parent may at once await another child and
        // store it here.
        promise.child = {};
    } else {
        if (!promise.wait.Ready())
            return false;
        promise.wait = WaitState{};
    }
    // The child finished or the wait is over: the awaiting routine goes on (a finished child's
    // exception is rethrown inside it by ChildAwaiter::await_resume).
    h.resume();
    return h.done();
}

bool Routine::Advance(Handle h) {
    bool done = Step(h);
    if (done && h.promise().exception)
        std::rethrow_exception(h.promise().exception);
    return done;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Handle h = child.handle;
    if (!h)
        return false;
    h.resume();
    if (h.done())
        return false;  // finished at once: the parent continues without a frame's pause
    parent.promise().child = h;
    return true;
}

void Routine::ChildAwaiter::await_resume() {
    Handle h = child.handle;
    if (!h)
        return;
    // Taken out first because Reset() destroys the child's frame together with the promise that
    // holds the exception.
    std::exception_ptr error = h.promise().exception;
    child.Reset();
    if (error)
        std::rethrow_exception(error);
}

}  // namespace Engine
