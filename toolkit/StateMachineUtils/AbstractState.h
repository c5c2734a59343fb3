#pragma once
#include <functional>
#include <vector>

#include "toolkit/StateMachineUtils/IState.h"

namespace Quenda::Toolkit::StateMachineUtils {

// A state assembled from callbacks. The builders return the state so that calls chain; subclasses
// only register callbacks in their constructor.
class AbstractState : public IState {
  public:
    using ConditionFunc = std::function<bool()>;
    using Callback = std::function<void()>;

    // Replaces the condition.
    AbstractState& OnCondition(ConditionFunc newCondition);
    AbstractState& OnEnter(Callback action);
    AbstractState& OnUpdate(Callback action);
    AbstractState& OnExit(Callback action);

    // True when no condition was set.
    bool Condition() final;
    void Enter() final;
    void Update() final;
    void Exit() final;

  private:
    static void RunAll(const std::vector<Callback>& callbacks);

    ConditionFunc condition;
    std::vector<Callback> onEnter;
    std::vector<Callback> onUpdate;
    std::vector<Callback> onExit;
};

}  // namespace Quenda::Toolkit::StateMachineUtils
