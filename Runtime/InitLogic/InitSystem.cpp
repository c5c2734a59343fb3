/*
 * Runs start-up as a chain of numbered states and passes each node's messages on to the log and
 * the loading window. Nodes get two callbacks: one reports progress, the other enters the state
 * with the next higher number. Both hold this, so the InitSystem must stay at its address while
 * any node can call them.
 */
#include "Runtime/InitLogic/InitSystem.h"

#include <memory>

#include "Runtime/EventDefine/InitEventDefine.h"
#include "Runtime/InitLogic/ContentCheck.h"
#include "Runtime/InitLogic/InitNode/InitDone.h"
#include "Runtime/InitLogic/InitNode/InitLevelNode.h"
#include "Runtime/InitLogic/InitNode/InitSoundNode.h"
#include "Runtime/InitLogic/InitNode/InitThirdNode.h"
#include "Runtime/InitLogic/InitNode/InitUserManager.h"
#include "Runtime/InitLogic/InitNode/InitializePackageNode.h"
#include "Runtime/Utils/LogUtil.h"

namespace Runtime::InitLogic {

using namespace InitNode;

InitSystem::InitSystem(const std::string& packageName, const std::string& buildPipeline,
                       Engine::PlayMode playMode) {
    auto message = [this](const std::string& info) { SendMessage(info); };
    auto next = [this] { Next(); };
    // amount serves as the id of the node being added and, in the end, as the total, so the order
    // of these calls is the order of start-up.
    AddState(++amount, std::make_unique<InitializePackageNode>(playMode, packageName, buildPipeline, message,
                                                               next, &ContentCheck::Run));
    AddState(++amount, std::make_unique<InitSoundNode>(message, next));
    AddState(++amount, std::make_unique<InitLevelNode>(message, next));
    AddState(++amount, std::make_unique<InitUserManager>(message, next));
    AddState(++amount, std::make_unique<InitThirdNode>(message, next));
    // Gets no next callback: there is no state 7 to go to.
    AddState(++amount, std::make_unique<InitDone>(message));
    // Comes last, so that the first message already carries the full total of 6.
    StartState(1);
}

void InitSystem::SendMessage(const std::string& info) {
    // Start-up is visible in the log too, not only on the loading window.
    Utils::LogUtil::Log<InitSystem>(std::to_string(CurrentStateId()) + "/" + std::to_string(amount) + " " +
                                    info);
    EventDefine::InitEventDefine::LoadProgress::SendMessage(CurrentStateId(), amount, info);
}

void InitSystem::Next() {
    ChangeState(CurrentStateId() + 1);
}

}  // namespace Runtime::InitLogic
