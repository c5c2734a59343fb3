#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventUtils/EventArgBase.h"
#include "toolkit/EventUtils/IEventSystem.h"
#include "toolkit/EventUtils/WeakAction.h"
#include "toolkit/SingletonUtils/Singleton.h"

namespace Quenda::Toolkit::EventUtils {

// The process-wide message bus. Handlers are keyed by the exact message type named at subscription
// and at dispatch; a handler of a base message type never sees a derived one.
//
// A dispatch walks a snapshot of the type's subscriptions: subscriptions added meanwhile are first
// called by the next dispatch, removed ones are still called by this one. A subscription whose
// owner has died is skipped and dropped. A handler's exception is not caught; it reaches the sender
// and ends that dispatch.
//
// The snapshot holds raw pointers in a buffer reused per dispatch depth, so a dispatch does not
// allocate; subscriptions removed while any dispatch runs are freed once the outermost one ends.
// Main thread only.
class TypeEventSystem : public SingletonUtils::Singleton<TypeEventSystem>, public IEventSystem {
  public:
    ENGINE_TYPE_NAME("Quenda.Toolkit.EventUtils", "TypeEventSystem")

    // Subscribes owner.*method; the subscription ends with the owner.
    template <class TEventArgs, Engine::HasLifetime Owner, class Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::is_invocable_v<Method, Owner&, const TEventArgs&>
    void Subscribe(Owner& owner, Method method) {
        ListOf<TEventArgs>().entries.push_back(std::make_unique<WeakAction<TEventArgs>>(owner, method));
    }

    // Subscribes a callable that ends with `owner`; `key` tells this owner's callables apart for
    // Unsubscribe.
    template <class TEventArgs, Engine::HasLifetime Owner, class Handler>
    requires std::is_invocable_v<Handler&, const TEventArgs&>
    void Subscribe(const Owner& owner, std::uintptr_t key, Handler&& handler) {
        ListOf<TEventArgs>().entries.push_back(std::make_unique<WeakAction<TEventArgs>>(
            owner, key, typename WeakAction<TEventArgs>::Action(std::forward<Handler>(handler))));
    }

    // Removes the first live subscription of owner.*method for this type.
    template <class TEventArgs, Engine::HasLifetime Owner, class Method>
    requires std::is_member_function_pointer_v<Method> &&
        std::is_invocable_v<Method, Owner&, const TEventArgs&>
    void Unsubscribe(Owner& owner, Method method) {
        RemoveFirst<TEventArgs>(WeakAction<TEventArgs>::KeyOf(owner, method));
    }

    template <class TEventArgs, Engine::HasLifetime Owner>
    void Unsubscribe(const Owner& owner, std::uintptr_t key) {
        RemoveFirst<TEventArgs>(WeakAction<TEventArgs>::KeyOf(owner, key));
    }

    template <class TEventArgs>
    void TriggerEvent(const TEventArgs& eventArgs) {
        auto* list = FindList<TEventArgs>();
        if (!list || list->entries.empty())
            return;

        DispatchScope scope(*this);
        std::vector<const void*>& snapshot = scope.Snapshot();
        for (auto& entry : list->entries) snapshot.push_back(entry.get());
        // Nested dispatches use deeper buffers, so this one stays as taken.
        for (const void* raw : snapshot) {
            auto* action = static_cast<const WeakAction<TEventArgs>*>(raw);
            if (!action->Invoke(eventArgs))
                RemoveExact(*list, action);
        }
    }

    // A type has an entry only while it has subscriptions.
    template <class TEventArgs>
    bool HasEntry() const {
        return SubscriptionCount<TEventArgs>() > 0;
    }

    template <class TEventArgs>
    std::size_t SubscriptionCount() const {
        const auto* list = FindList<TEventArgs>();
        return list ? list->entries.size() : 0;
    }

  private:
    friend class SingletonUtils::SingletonCreator;
    TypeEventSystem() = default;

    struct ListBase {
        virtual ~ListBase() = default;
        virtual void FreeRetired() = 0;
    };

    template <class TEventArgs>
    struct List : ListBase {
        std::vector<std::unique_ptr<WeakAction<TEventArgs>>> entries;
        // Removed while a dispatch may still hold them.
        std::vector<std::unique_ptr<WeakAction<TEventArgs>>> retired;
        void FreeRetired() override {
            auto dropped = std::move(retired);
            retired.clear();
        }
    };

    class DispatchScope {
      public:
        explicit DispatchScope(TypeEventSystem& bus) : bus(bus), depth(bus.dispatchDepth++) {
            if (bus.snapshots.size() <= depth)
                bus.snapshots.emplace_back();
            bus.snapshots[depth].clear();
        }
        ~DispatchScope() {
            bus.snapshots[depth].clear();
            if (--bus.dispatchDepth == 0 && bus.hasRetired)
                bus.FreeRetired();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        std::vector<const void*>& Snapshot() { return bus.snapshots[depth]; }

      private:
        TypeEventSystem& bus;
        std::size_t depth;
    };

    static std::size_t NextSlot();

    template <class TEventArgs>
    static std::size_t SlotOf() {
        static_assert(std::is_base_of_v<EventArgBase, TEventArgs>, "messages derive from EventArgBase");
        static const std::size_t slot = NextSlot();
        return slot;
    }

    template <class TEventArgs>
    List<TEventArgs>* FindList() const {
        std::size_t slot = SlotOf<TEventArgs>();
        if (slot >= lists.size() || !lists[slot])
            return nullptr;
        return static_cast<List<TEventArgs>*>(lists[slot].get());
    }

    template <class TEventArgs>
    List<TEventArgs>& ListOf() {
        std::size_t slot = SlotOf<TEventArgs>();
        if (slot >= lists.size())
            lists.resize(slot + 1);
        if (!lists[slot])
            lists[slot] = std::make_unique<List<TEventArgs>>();
        return static_cast<List<TEventArgs>&>(*lists[slot]);
    }

    template <class TEventArgs>
    void RemoveFirst(const typename WeakAction<TEventArgs>::HandlerKey& key) {
        auto* list = FindList<TEventArgs>();
        if (!list)
            return;
        // A dead subscription belongs to an earlier object, even if a new one now has its address.
        for (auto it = list->entries.begin(); it != list->entries.end(); ++it) {
            if ((*it)->IsAlive() && (*it)->Key() == key) {
                Retire(*list, it);
                return;
            }
        }
    }

    template <class TEventArgs>
    void RemoveExact(List<TEventArgs>& list, const WeakAction<TEventArgs>* action) {
        for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
            if (it->get() == action) {
                Retire(list, it);
                return;
            }
        }
    }

    template <class TEventArgs>
    void Retire(List<TEventArgs>& list,
                typename std::vector<std::unique_ptr<WeakAction<TEventArgs>>>::iterator it) {
        std::unique_ptr<WeakAction<TEventArgs>> removed = std::move(*it);
        list.entries.erase(it);
        if (dispatchDepth > 0) {
            list.retired.push_back(std::move(removed));
            hasRetired = true;
        }
    }

    void FreeRetired();

    std::vector<std::unique_ptr<ListBase>> lists;    // indexed by message type slot
    std::deque<std::vector<const void*>> snapshots;  // one per dispatch depth; deque keeps them in place
    std::size_t dispatchDepth = 0;
    bool hasRetired = false;
};

}  // namespace Quenda::Toolkit::EventUtils
