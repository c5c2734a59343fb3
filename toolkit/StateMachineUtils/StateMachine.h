#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/StateMachineUtils/IState.h"

namespace Quenda::Toolkit::StateMachineUtils {

// A state machine keyed by T (an integer or an enumeration). It does no timing of its own: states
// change only through ChangeState, often from inside an enter callback. Because all bookkeeping
// is done before Enter() runs, such a nested change completes the walk and the outer call has
// nothing left to do. Misuse (unknown key, unstarted machine, same state, refused condition) is a
// silent no-op. Owns its states.
template <class T>
class StateMachine {
  public:
    using ChangedHandler = std::function<void(T previous, T current)>;

    StateMachine() {
        onStateChanged.emplace_back([](T, T) {});
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // A key that is already present fails with the map's duplicate-key error.
    void AddState(T key, std::unique_ptr<IState> state) { states.Add(key, std::move(state)); }

    // Makes the state current without leaving one, testing a condition or notifying a change.
    void StartState(T key) {
        IState* state = Lookup(key);
        if (!state)
            return;
        previousStateId = key;
        currentState = state;
        currentStateId = key;
        FrameCountOfCurrentState = 0;
        SecondsOfCurrentState = 0;
        state->Enter();
    }

    void ChangeState(T key) {
        if (key == currentStateId)
            return;
        IState* target = Lookup(key);
        if (!target)
            return;
        if (!currentState)
            return;
        if (!target->Condition())
            return;

        currentState->Exit();
        previousStateId = currentStateId;
        currentState = target;
        currentStateId = key;
        const T previous = previousStateId;
        for (std::size_t i = 0, count = onStateChanged.size(); i < count; ++i)
            onStateChanged[i](previous, key);
        FrameCountOfCurrentState = 1;
        SecondsOfCurrentState = 0;
        target->Enter();
    }

    void OnStateChanged(ChangedHandler handler) { onStateChanged.push_back(std::move(handler)); }

    // The time counters advance also while no state is current.
    void Update() {
        if (currentState)
            currentState->Update();
        ++FrameCountOfCurrentState;
        SecondsOfCurrentState += Engine::Time::DeltaTime();
    }

    // Forgets every state without exiting the current one; the previous id and the counters stay.
    // Destroys the states, so it must not run from inside one of their callbacks.
    void Clear() {
        currentState = nullptr;
        currentStateId = T{};
        states.Clear();
    }

    T CurrentStateId() const { return currentStateId; }
    T PreviousStateId() const { return previousStateId; }
    const OrderedMap<T, std::unique_ptr<IState>>& States() const { return states; }

    std::int64_t FrameCountOfCurrentState = 1;
    float SecondsOfCurrentState = 0;

  private:
    IState* Lookup(T key) const {
        const std::unique_ptr<IState>* found = states.Find(key);
        return found ? found->get() : nullptr;
    }

    OrderedMap<T, std::unique_ptr<IState>> states;
    IState* currentState = nullptr;
    T currentStateId{};
    T previousStateId{};
    std::vector<ChangedHandler> onStateChanged;
};

}  // namespace Quenda::Toolkit::StateMachineUtils
