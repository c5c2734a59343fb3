/*
 * Keeps objects in two vectors of owning pointers, idle and active, and moves a pointer between
 * them instead of allocating anew. Get moves one from idle, or a new one, into active; Release
 * finds it there by address and moves it back or lets it be destroyed. Callers hold plain
 * references, so a reference must not be used after its Release.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"

namespace Engine {

// A pool of reusable objects. The pool owns every object it made; Get hands out an idle one
// (or a new one) and Release takes it back. Idle objects beyond maxSize are discarded.
template <class T>
class ObjectPool {
  public:
    using Callback = std::function<void(T&)>;

    explicit ObjectPool(std::function<std::unique_ptr<T>()> create, Callback onGet = {},
                        Callback onRelease = {}, Callback onDestroy = {}, bool collectionCheck = true,
                        std::size_t defaultCapacity = 10, std::size_t maxSize = 10000)
        : create(std::move(create)),
          onGet(std::move(onGet)),
          onRelease(std::move(onRelease)),
          onDestroy(std::move(onDestroy)),
          collectionCheck(collectionCheck),
          maxSize(maxSize) {
        idle.reserve(defaultCapacity);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    T& Get() {
        std::unique_ptr<T> object;
        if (idle.empty()) {
            object = create ? create() : std::make_unique<T>();
        } else {
            // Taking the back reuses the object released last and shifts no other element.
            object = std::move(idle.back());
            idle.pop_back();
        }
        // This reference outlives the move below, and later growth of active, because only the
        // pointer moves and the object stays where it is on the heap.
        T& ref = *object;
        active.push_back(std::move(object));
        if (onGet)
            onGet(ref);
        return ref;
    }

    void Release(T& object) {
        auto it = std::find_if(active.begin(), active.end(), [&](auto& p) { return p.get() == &object; });
        if (it == active.end()) {
            // Both paths throw; collectionCheck only decides whether idle is searched, so that a
            // double release gets its own message.
            if (collectionCheck &&
                std::any_of(idle.begin(), idle.end(), [&](auto& p) { return p.get() == &object; }))
                throw InvalidOperationError(
                    "Trying to release an object that has already been released to the pool.");
            throw InvalidOperationError("Trying to release an object that does not belong to the pool.");
        }
        // Fills the gap with the last pointer instead of shifting the rest: releasing A from [A,
        // B, C] leaves [C, B], so active keeps no order.
        std::unique_ptr<T> owned = std::move(*it);
        *it = std::move(active.back());
        active.pop_back();
        if (onRelease)
            onRelease(*owned);
        // With maxSize 2 and two objects idle, this one is not kept: onDestroy sees it, then owned
        // destroys it on return.
        if (idle.size() < maxSize) {
            idle.push_back(std::move(owned));
        } else if (onDestroy) {
            onDestroy(*owned);
        }
    }

    // Calls f on every object handed out and not yet released.
    template <class F>
    void ForEachActive(F&& f) const {
        for (auto& o : active) f(*o);
    }

    std::size_t CountInactive() const { return idle.size(); }
    std::size_t CountActive() const { return active.size(); }
    std::size_t CountAll() const { return idle.size() + active.size(); }

    // Discards the idle objects.
    void Clear() {
        // The callback needs living objects, so it runs over idle before the vector is emptied.
        // Active objects are untouched.
        if (onDestroy)
            for (auto& o : idle) onDestroy(*o);
        idle.clear();
    }

  private:
    std::function<std::unique_ptr<T>()> create;
    Callback onGet, onRelease, onDestroy;
    bool collectionCheck;
    std::size_t maxSize;
    std::vector<std::unique_ptr<T>> idle;
    std::vector<std::unique_ptr<T>> active;
};

}  // namespace Engine
