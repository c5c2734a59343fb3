#pragma once

namespace Quenda::Toolkit::StateMachineUtils {

// One state of a StateMachine.
class IState {
  public:
    virtual ~IState() = default;
    // May the machine enter this state now.
    virtual bool Condition() = 0;
    virtual void Enter() = 0;
    virtual void Update() = 0;
    // Called when the machine leaves this state for another.
    virtual void Exit() = 0;
};

}  // namespace Quenda::Toolkit::StateMachineUtils
