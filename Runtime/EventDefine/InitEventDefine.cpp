/*
 * Announces start-up progress and start-up failure through the shared event system, each under its
 * own message class.
 */
#include "Runtime/EventDefine/InitEventDefine.h"

#include <utility>

#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::EventDefine {

// Both counts go out as given, without a range check, so a listener forming a ratio must allow for
// an All of 0.
void InitEventDefine::LoadProgress::SendMessage(int current, int all, std::string message) {
    LoadProgress progress;
    progress.Current = current;
    progress.All = all;
    progress.Message = std::move(message);
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().TriggerEvent<LoadProgress>(progress);
}

void InitEventDefine::LoadFailed::SendMessage(std::string message) {
    LoadFailed failure;
    failure.Message = std::move(message);
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().TriggerEvent<LoadFailed>(failure);
}

}  // namespace Runtime::EventDefine
