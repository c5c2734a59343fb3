#pragma once
// Frame routines: C++20 coroutines that wait across frames. Every wait names its clock:
// Wait (scaled game time, stops while the time scale is 0), WaitRealtime, NextFrame,
// WaitUntil (polled once per frame), another Routine (run to its end), or any object with
// IsDone() such as an asset load. A routine never resumes in the frame it began waiting.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, Scaled, Realtime, Frame, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0;        // Scaled / Realtime: clock value to reach
    std::int64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;

    bool Ready() const;
};

class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // What a routine may await: a wait, another routine, or an operation with IsDone().
        template <class A>
        decltype(auto) await_transform(A&& awaitable);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, {}); }

    // Resumes the innermost routine if its wait is over. Returns true once this routine has
    // finished; an exception that escaped it is rethrown here.
    static bool Advance(Handle h);
    // Runs a routine that has not started yet up to its first wait.
    static bool Begin(Handle h);

  private:
    static bool Step(Handle h);

  public:
    // co_await on another routine: it starts at once and the caller resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    void Reset() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume();
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Awaiter that records a wait in the suspended routine's promise.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);

// Any object with IsDone() (asset and scene loads) can be awaited by reference; it is polled
// once per frame.
template <class Op>
concept AsyncOperationLike = requires(Op& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

template <class A>
decltype(auto) Routine::promise_type::await_transform(A&& awaitable) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, Routine>) {
        return std::move(awaitable).operator co_await();
    } else if constexpr (std::is_same_v<T, WaitAwaiter> || std::is_same_v<T, Routine::ChildAwaiter>) {
        return std::forward<A>(awaitable);
    } else {
        static_assert(AsyncOperationLike<T>,
                      "a routine awaits a wait, a routine, or an object with IsDone()");
        static_assert(std::is_lvalue_reference_v<A>,
                      "await an operation by reference; it must outlive the wait");
        T* op = &awaitable;
        return WaitUntil([op] { return static_cast<bool>(op->IsDone()); });
    }
}

}  // namespace Engine
