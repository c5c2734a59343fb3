/*
 * Works out the amount of one random-event entry and applies it to the hero or to a player
 * property. Work takes the amount from GetWorkValue before it touches the target, so an entry that
 * reads and changes the same property uses the old value. Source and target kinds are independent:
 * an amount drawn from the hero can change a player property.
 */
#include "Runtime/Data/RandomEvent/EventData.h"

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/core/Errors.h"
#include "engine/core/IntMath.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RandomEvent {

QUENDA_JSON_DEFINE(EventData, dependType, playerDepend, rolePropertyDepend, roleTypeEnumDepend, percent,
                   valueDepend, targetType, targetPlayer, targetRole, targetRoleType)

using BattleLogic::Managers::BattlePlayerManager;
using Extensions::RoleExtensions;

namespace {
// Throws instead of returning null, so callers can use the reference unchecked. Only the Role
// cases call it; other entries work without a hero.
BattleLogic::Roles::PlayerRole& Hero() {
    auto hero = BattleLogic::Managers::RoleManager::Instance().PlayerRole();
    if (!hero)
        throw Engine::NullReferenceError("an event entry needs the hero");
    return *hero;
}
}  // namespace

int EventData::GetWorkValue() const {
    switch (dependType) {
        // Multiplies before dividing to keep the fraction as long as possible: 45 at 30 percent
        // gives 1350 / 100 = 13, while 30 / 100 first would give 0.
        case EventTypeEnum::Role:
            return Engine::IntMath::Mul(
                       RoleExtensions::GetProperty(Hero(), roleTypeEnumDepend, rolePropertyDepend, 0),
                       percent) /
                   100;
        // The percent comes from playerDepend.value here; the percent field is read for hero
        // properties only.
        case EventTypeEnum::Player:
            return Engine::IntMath::Mul(
                       BattlePlayerManager::Instance().GetProperty(playerDepend.playerProperty, 0),
                       playerDepend.value) /
                   100;
        default:
            return valueDepend;
    }
}

void EventData::Work(bool isCost) const {
    int value = GetWorkValue();
    if (isCost)
        value = Engine::IntMath::Mul(value, -1);
    switch (targetType) {
        case EventTypeEnum::Role:
            RoleExtensions::AddProperty(Hero(), targetRoleType, targetRole, value);
            break;
        case EventTypeEnum::Player:
            BattlePlayerManager::Instance().AddPlayerProperty(targetPlayer, value);
            // AddPlayerProperty sends nothing; the copper counter must show the new amount.
            EventDefine::UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
                EventDefine::UIEventDefine::InBattleUI::BattleUIType::UpdateRoleInfo);
            break;
        // Value is a source kind only, so as a target it ends here and changes nothing.
        default:
            Utils::LogUtil::Log<RandomEventData>("错误设置!", Engine::LogType::Error);
            break;
    }
}

}  // namespace Runtime::Data::RandomEvent
