#pragma once
#include <functional>
#include <string>

#include "toolkit/StateMachineUtils/AbstractState.h"

namespace Runtime::InitLogic::InitNode {

// Start-up node 2: creates the persistent sound manager and moves on at once.
class InitSoundNode : public Quenda::Toolkit::StateMachineUtils::AbstractState {
  public:
    InitSoundNode(std::function<void(const std::string&)> logCallback, std::function<void()> nextAction);
};

}  // namespace Runtime::InitLogic::InitNode
