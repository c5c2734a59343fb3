#pragma once
#include <functional>
#include <string>

#include "toolkit/StateMachineUtils/AbstractState.h"

namespace Runtime::InitLogic::InitNode {

// Start-up node 6: the end of the pipeline, which stays here.
class InitDone : public Quenda::Toolkit::StateMachineUtils::AbstractState {
  public:
    explicit InitDone(std::function<void(const std::string&)> logCallback);
};

}  // namespace Runtime::InitLogic::InitNode
