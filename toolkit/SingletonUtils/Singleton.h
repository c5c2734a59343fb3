#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "toolkit/SingletonUtils/ISingleton.h"
#include "toolkit/SingletonUtils/SingletonCreator.h"
#include "toolkit/SingletonUtils/SingletonRegistry.h"

namespace Quenda::Toolkit::SingletonUtils {

// A plain object with one process-wide instance, created on first access and owned here until
// Dispose(). T derives from Singleton<T>, names itself with ENGINE_TYPE_NAME and keeps its
// parameterless constructor private for SingletonCreator (see there).
//
// The instance carries a Lifetime, so it can subscribe to the bus with itself as owner; its
// subscriptions end when it is disposed.
template <class T>
class Singleton : public ISingleton {
  public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        if (T* existing = instance.load(std::memory_order_acquire))
            return *existing;
        std::lock_guard guard(singletonLock);
        if (T* existing = instance.load(std::memory_order_relaxed))
            return *existing;
        // The lock is re-entrant for the creating thread; an access from T's own constructor or
        // OnSingletonInit would otherwise recurse without end.
        if (creating)
            throw Engine::InvalidOperationError(std::string(Engine::FullTypeName<T>()) +
                                                " was accessed during its own creation.");
        creating = true;
        struct CreatingReset {
            ~CreatingReset() { creating = false; }
        } reset;
        std::unique_ptr<T> created = SingletonCreator::CreateSingleton<T>();
        owned = std::move(created);
        instance.store(owned.get(), std::memory_order_release);
        SingletonRegistry::Track(&Singleton<T>::Dispose);
        return *owned;
    }

    static bool Exists() { return instance.load(std::memory_order_acquire) != nullptr; }

    // Forgets and destroys the instance; the next Instance() creates a new one. Must not run
    // while the instance itself is executing.
    static void Dispose() {
        std::unique_ptr<T> old;
        {
            std::lock_guard guard(singletonLock);
            instance.store(nullptr, std::memory_order_release);
            old = std::move(owned);
        }
    }

    void OnSingletonInit() override {}

    const Engine::Lifetime& GetLifetime() const { return lifetime; }

  protected:
    Singleton() = default;
    ~Singleton() override = default;

  private:
    static inline std::atomic<T*> instance{nullptr};
    static inline std::unique_ptr<T> owned;
    static inline std::recursive_mutex singletonLock;
    static inline bool creating = false;

    Engine::Lifetime lifetime;
};

}  // namespace Quenda::Toolkit::SingletonUtils
