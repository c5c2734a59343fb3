#pragma once
#include <string>

#include "engine/assets/PlayMode.h"
#include "engine/core/TypeName.h"
#include "toolkit/StateMachineUtils/StateMachine.h"

namespace Runtime::InitLogic {

// The start-up pipeline: six nodes entered in order, each reporting its progress. Building it
// starts it.
class InitSystem : public Quenda::Toolkit::StateMachineUtils::StateMachine<int> {
  public:
    ENGINE_TYPE_NAME("Runtime.InitLogic", "InitSystem")
    InitSystem(const std::string& packageName, const std::string& buildPipeline, Engine::PlayMode playMode);

    void SendMessage(const std::string& info);
    void Next();
    int Amount() const { return amount; }

  private:
    int amount = 0;
};

}  // namespace Runtime::InitLogic
