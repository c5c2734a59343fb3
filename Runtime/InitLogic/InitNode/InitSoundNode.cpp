/*
 * On entering, asks for the SoundManager instance and then calls nextAction itself, so the manager
 * is requested before any later node runs.
 */
#include "Runtime/InitLogic/InitNode/InitSoundNode.h"

#include "Runtime/GameLogic/Managers/SoundManager.h"

namespace Runtime::InitLogic::InitNode {

InitSoundNode::InitSoundNode(std::function<void(const std::string&)> logCallback,
                             std::function<void()> nextAction) {
    OnEnter([logCallback, nextAction] {
        logCallback("正在加载声音...");
        GameLogic::Managers::SoundManager::Instance();
        nextAction();
    });
}

}  // namespace Runtime::InitLogic::InitNode
