#pragma once
#include <functional>
#include <string>

#include "toolkit/StateMachineUtils/AbstractState.h"

namespace Runtime::InitLogic::InitNode {

// Start-up node 3: loads the levels; moves on when all are loaded.
class InitLevelNode : public Quenda::Toolkit::StateMachineUtils::AbstractState {
  public:
    InitLevelNode(std::function<void(const std::string&)> logCallback, std::function<void()> nextAction);
};

}  // namespace Runtime::InitLogic::InitNode
