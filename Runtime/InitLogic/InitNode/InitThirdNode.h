#pragma once
#include <functional>
#include <string>

#include "toolkit/StateMachineUtils/AbstractState.h"

namespace Runtime::InitLogic::InitNode {

// Start-up node 5: sets up the platform services; moves on when the user service knows whether
// an account is signed in.
class InitThirdNode : public Quenda::Toolkit::StateMachineUtils::AbstractState {
  public:
    InitThirdNode(std::function<void(const std::string&)> logCallback, std::function<void()> nextAction);
    static void ImportThird();
    static void ThirdInit(std::function<void()> next);
};

}  // namespace Runtime::InitLogic::InitNode
