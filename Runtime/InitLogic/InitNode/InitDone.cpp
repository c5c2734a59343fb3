/*
 * Shows the closing start-up message on entering and calls no next action.
 */
#include "Runtime/InitLogic/InitNode/InitDone.h"

namespace Runtime::InitLogic::InitNode {

InitDone::InitDone(std::function<void(const std::string&)> logCallback) {
    OnEnter([logCallback] { logCallback("即将开始旅途"); });
}

}  // namespace Runtime::InitLogic::InitNode
