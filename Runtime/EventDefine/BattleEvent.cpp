/*
 * Each sender fills a message on its own stack and hands it to the shared event system under its
 * own class, which selects the listeners. The message ends with the send, so a listener that needs
 * it later must keep a copy.
 */
#include "Runtime/EventDefine/BattleEvent.h"

#include <utility>

#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::EventDefine {

using Quenda::Toolkit::EventUtils::TypeEventSystem;
using RoleRef = Engine::Ref<BattleLogic::Roles::Role>;

void BattleEvent::BattleTurnEvent::SendEventMessage(TurnTypeEnum turnType) {
    BattleTurnEvent message;
    message.TurnType = turnType;
    TypeEventSystem::Instance().TriggerEvent<BattleTurnEvent>(message);
}

// The payload type has to fit the variant, because std::any is checked only when it is cast: a
// long sent where listeners expect an int compiles here and fails at their cast.
void BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum battleOutEnum, std::any ob) {
    BattleOutEvent message;
    message.BattleOutType = battleOutEnum;
    message.Ob = std::move(ob);
    TypeEventSystem::Instance().TriggerEvent<BattleOutEvent>(message);
}

void BattleEvent::BattleInEvent::RoleDead::SendEventMessage(RoleRef role) {
    RoleDead message;
    message.Role = role;
    TypeEventSystem::Instance().TriggerEvent<RoleDead>(message);
}

void BattleEvent::BattleInEvent::RecordEvent::SendEventMessage(RoleRef role, int value,
                                                               std::string recordName, bool fromCure) {
    RecordEvent message;
    message.Role = role;
    message.RecordName = std::move(recordName);
    message.Value = value;
    message.FromCure = fromCure;
    TypeEventSystem::Instance().TriggerEvent<RecordEvent>(message);
}

void BattleEvent::BattleInEvent::RecordBuffEvent::SendEventMessage(RoleRef role, int value,
                                                                   std::string recordName) {
    RecordBuffEvent message;
    message.Role = role;
    message.RecordName = std::move(recordName);
    message.Value = value;
    // The type argument must name the derived class; RecordEvent would also compile here, but
    // would deliver buff lines to the damage and healing listeners.
    TypeEventSystem::Instance().TriggerEvent<RecordBuffEvent>(message);
}

}  // namespace Runtime::EventDefine
