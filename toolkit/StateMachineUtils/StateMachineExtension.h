/*
 * Registers callback-built states in a StateMachine and lets callers configure them in a chain.
 * AddState gives the new state to the machine and returns a reference to it; the other helpers
 * forward to the AbstractState builders.
 */
#pragma once
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "toolkit/StateMachineUtils/AbstractState.h"
#include "toolkit/StateMachineUtils/StateMachine.h"

namespace Quenda::Toolkit::StateMachineUtils {

// Builds a machine's states in one chain: AddState(machine, key).OnEnter(...).OnExit(...).
class StateMachineExtension {
  public:
    // Adds a new empty state under `key` and returns it for the builders.
    template <class T>
    static AbstractState& AddState(StateMachine<T>& machine, std::type_identity_t<T> key) {
        auto state = std::make_unique<AbstractState>();
        // Taken before the move, which leaves the pointer null. The object itself stays in place,
        // so the reference holds until the machine destroys the state, as Clear() does.
        AbstractState& added = *state;
        machine.AddState(key, std::move(state));
        return added;
    }

    template <std::derived_from<AbstractState> S>
    static S& OnCondition(S& state, AbstractState::ConditionFunc condition) {
        state.OnCondition(std::move(condition));
        // Returns S, not the builder's AbstractState&, so a chain can still reach subclass
        // members.
        return state;
    }

    template <std::derived_from<AbstractState> S>
    static S& OnEnter(S& state, AbstractState::Callback action) {
        state.OnEnter(std::move(action));
        return state;
    }

    template <std::derived_from<AbstractState> S>
    static S& OnUpdate(S& state, AbstractState::Callback action) {
        state.OnUpdate(std::move(action));
        return state;
    }

    template <std::derived_from<AbstractState> S>
    static S& OnExit(S& state, AbstractState::Callback action) {
        state.OnExit(std::move(action));
        return state;
    }
};

}  // namespace Quenda::Toolkit::StateMachineUtils
