/*
 * On entering, starts the routine returned by UserManager::Init on GameManager and passes
 * nextAction into it, so the pipeline waits for that routine and not for OnEnter to return.
 */
#include "Runtime/InitLogic/InitNode/InitUserManager.h"

#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"

namespace Runtime::InitLogic::InitNode {

InitUserManager::InitUserManager(std::function<void(const std::string&)> logCallback,
                                 std::function<void()> nextAction) {
    OnEnter([logCallback, nextAction] {
        logCallback("正在加载角色...");
        GameLogic::Managers::GameManager::Instance().StartRoutine(
            GameLogic::Managers::UserManager::Instance().Init(nextAction));
    });
}

}  // namespace Runtime::InitLogic::InitNode
