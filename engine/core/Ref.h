#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Lifetime.h"

namespace Engine {

// Weak handle to an object that has a Lifetime. Reads as empty once the target is destroyed;
// "absent" in the game's rules means exactly this.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target) {
        if (target)
            token = target->GetLifetime().Observe();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr(other.Get()), token(other.ptr ? other.token : Lifetime::Token{}) {}

    T* Get() const { return (ptr && !token.expired()) ? ptr : nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

    // Dynamic cast that keeps the same lifetime token.
    template <class U>
    Ref<U> As() const {
        Ref<U> out;
        if (auto* p = dynamic_cast<U*>(Get())) {
            out.ptr = p;
            out.token = token;
        }
        return out;
    }

  private:
    template <class>
    friend class Ref;

    T& Deref() const {
        T* p = Get();
        if (!p)
            throw NullReferenceError(
                "The object of type Ref has been destroyed but you are still trying to access it.");
        return *p;
    }

    T* ptr = nullptr;
    Lifetime::Token token;
};

}  // namespace Engine
