#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Lifetime.h"
#include "toolkit/EventUtils/EventArgBase.h"

namespace Quenda::Toolkit::EventUtils {

namespace WeakActionDetail {
struct Probe {
    void Method();
};
// One distinct address per handler kind, so keys of different kinds never compare equal.
template <class Method>
inline constexpr char MethodKind = 0;
inline constexpr char CallableKind = 0;
}  // namespace WeakActionDetail

// One subscription: a handler together with a token of its owner's lifetime. The token is only
// observed, so a subscription never keeps its owner alive.
//
// Two subscriptions have the same handler when they are the same member function of the same
// owner object, or, for a callable, the same key given by the same owner.
template <class TEventArgs>
class WeakAction {
  public:
    using Action = std::function<void(const TEventArgs&)>;

    struct HandlerKey {
        const void* owner = nullptr;
        const void* kind = nullptr;
        std::array<unsigned char, sizeof(void (WeakActionDetail::Probe::*)())> bytes{};
        bool operator==(const HandlerKey&) const = default;
    };

    template <Engine::HasLifetime Owner, class Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::is_invocable_v<Method, Owner&, const TEventArgs&>
    static HandlerKey KeyOf(Owner& owner, Method method) {
        static_assert(sizeof(Method) <= sizeof(HandlerKey::bytes));
        HandlerKey key;
        key.owner = OwnerAddress(owner);
        key.kind = &WeakActionDetail::MethodKind<Method>;
        std::memcpy(key.bytes.data(), &method, sizeof(Method));
        return key;
    }

    template <Engine::HasLifetime Owner>
    static HandlerKey KeyOf(const Owner& owner, std::uintptr_t callableKey) {
        HandlerKey key;
        key.owner = OwnerAddress(owner);
        key.kind = &WeakActionDetail::CallableKind;
        std::memcpy(key.bytes.data(), &callableKey, sizeof callableKey);
        return key;
    }

    template <Engine::HasLifetime Owner, class Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::is_invocable_v<Method, Owner&, const TEventArgs&>
        WeakAction(Owner& owner, Method method)
        : targetRef(owner.GetLifetime().Observe()),
          target(const_cast<std::remove_const_t<Owner>*>(&owner)),
          invoker(&InvokeMethod<Owner, Method>),
          key(KeyOf(owner, method)) {}

    template <Engine::HasLifetime Owner>
    WeakAction(const Owner& owner, std::uintptr_t callableKey, Action handler)
        : targetRef(owner.GetLifetime().Observe()),
          action(std::move(handler)),
          invoker(&InvokeCallable),
          key(KeyOf(owner, callableKey)) {}

    WeakAction(const WeakAction&) = delete;
    WeakAction& operator=(const WeakAction&) = delete;

    // Calls the handler when its owner still exists. Returns false, without calling, when the
    // owner is gone; the bus then drops this subscription.
    bool Invoke(const TEventArgs& eventArgs) const {
        if (targetRef.expired())
            return false;
        invoker(*this, eventArgs);
        return true;
    }

    bool IsAlive() const { return !targetRef.expired(); }
    const HandlerKey& Key() const { return key; }

  private:
    using Invoker = void (*)(const WeakAction&, const TEventArgs&);

    // The most derived object's address, so one owner reached through different bases is one owner.
    template <class Owner>
    static const void* OwnerAddress(const Owner& owner) {
        if constexpr (std::is_polymorphic_v<Owner>)
            return dynamic_cast<const void*>(&owner);
        else
            return &owner;
    }

    template <class Owner, class Method>
    static void InvokeMethod(const WeakAction& self, const TEventArgs& eventArgs) {
        Method method;
        std::memcpy(&method, self.key.bytes.data(), sizeof(Method));
        (static_cast<Owner*>(self.target)->*method)(eventArgs);
    }

    static void InvokeCallable(const WeakAction& self, const TEventArgs& eventArgs) {
        self.action(eventArgs);
    }

    Engine::Lifetime::Token targetRef;
    void* target = nullptr;
    Action action;
    Invoker invoker;
    HandlerKey key;
};

}  // namespace Quenda::Toolkit::EventUtils
