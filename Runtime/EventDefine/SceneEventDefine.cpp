/*
 * Sends scene requests as empty messages: the class is the whole request, so the type argument
 * alone decides which listeners run, and a wrong one would ask for another scene.
 */
#include "Runtime/EventDefine/SceneEventDefine.h"

#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::EventDefine {

using Quenda::Toolkit::EventUtils::TypeEventSystem;

void SceneEventDefine::ChangeToHomeScene::SendEventMessage() {
    TypeEventSystem::Instance().TriggerEvent<ChangeToHomeScene>(ChangeToHomeScene{});
}

void SceneEventDefine::ChangeToBattleScene::SendEventMessage() {
    TypeEventSystem::Instance().TriggerEvent<ChangeToBattleScene>(ChangeToBattleScene{});
}

void SceneEventDefine::ChangeToLogo::SendEventMessage() {
    TypeEventSystem::Instance().TriggerEvent<ChangeToLogo>(ChangeToLogo{});
}

}  // namespace Runtime::EventDefine
