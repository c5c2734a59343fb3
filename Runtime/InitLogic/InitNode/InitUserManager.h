#pragma once
#include <functional>
#include <string>

#include "toolkit/StateMachineUtils/AbstractState.h"

namespace Runtime::InitLogic::InitNode {

// Start-up node 4: loads the professions and the user's data; moves on at the routine's end.
class InitUserManager : public Quenda::Toolkit::StateMachineUtils::AbstractState {
  public:
    InitUserManager(std::function<void(const std::string&)> logCallback, std::function<void()> nextAction);
};

}  // namespace Runtime::InitLogic::InitNode
