/*
 * On entering, creates the platform services and then starts them. ImportThird must come first,
 * because ThirdInit dereferences both Current pointers.
 */
#include "Runtime/InitLogic/InitNode/InitThirdNode.h"

#include "Runtime/GameLogic/ThirdInterface/PlatformManager.h"

namespace Runtime::InitLogic::InitNode {

using namespace GameLogic::ThirdInterface;

InitThirdNode::InitThirdNode(std::function<void(const std::string&)> logCallback,
                             std::function<void()> nextAction) {
    OnEnter([logCallback, nextAction] {
        logCallback("正在导入其他...");
        ImportThird();
        ThirdInit(nextAction);
    });
}

void InitThirdNode::ImportThird() {
    IUserInterface::SetCurrent(std::make_shared<PlatformManager>());
    IAdInterface::SetCurrent(std::make_shared<PlatformManager>());
}

void InitThirdNode::ThirdInit(std::function<void()> next) {
    IAdInterface::Current()->InitAd();
    // Only InitUser receives next, so the node ends with the account query, after InitAd has
    // returned.
    IUserInterface::Current()->InitUser(std::move(next));
}

}  // namespace Runtime::InitLogic::InitNode
