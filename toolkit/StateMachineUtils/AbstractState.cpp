#include "toolkit/StateMachineUtils/AbstractState.h"

#include <utility>

namespace Quenda::Toolkit::StateMachineUtils {

AbstractState& AbstractState::OnCondition(ConditionFunc newCondition) {
    condition = std::move(newCondition);
    return *this;
}

AbstractState& AbstractState::OnEnter(Callback action) {
    onEnter.push_back(std::move(action));
    return *this;
}

AbstractState& AbstractState::OnUpdate(Callback action) {
    onUpdate.push_back(std::move(action));
    return *this;
}

AbstractState& AbstractState::OnExit(Callback action) {
    onExit.push_back(std::move(action));
    return *this;
}

bool AbstractState::Condition() {
    return condition ? condition() : true;
}

void AbstractState::Enter() {
    RunAll(onEnter);
}
void AbstractState::Update() {
    RunAll(onUpdate);
}
void AbstractState::Exit() {
    RunAll(onExit);
}

void AbstractState::RunAll(const std::vector<Callback>& callbacks) {
    // By index and up to the count at the start: a callback added meanwhile waits for the next call.
    for (std::size_t i = 0, count = callbacks.size(); i < count; ++i) callbacks[i]();
}

}  // namespace Quenda::Toolkit::StateMachineUtils
