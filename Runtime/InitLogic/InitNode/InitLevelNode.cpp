/*
 * On entering, shows its message and hands nextAction to LevelManager::Init; nothing here calls
 * it, so moving on is left to the manager.
 */
#include "Runtime/InitLogic/InitNode/InitLevelNode.h"

#include "Runtime/GameLogic/Managers/LevelManager.h"

namespace Runtime::InitLogic::InitNode {

InitLevelNode::InitLevelNode(std::function<void(const std::string&)> logCallback,
                             std::function<void()> nextAction) {
    OnEnter([logCallback, nextAction] {
        logCallback("正在加载关卡...");
        GameLogic::Managers::LevelManager::Instance().Init(nextAction);
    });
}

}  // namespace Runtime::InitLogic::InitNode
