/*
 * Drives the hero's side of a fight. Construction resets the current values and subscribes to turn
 * events; a Player turn then starts the role's actions if the role manager holds this object as
 * its hero.
 */
#include "Runtime/BattleLogic/Roles/PlayerRole.h"

#include "Runtime/BattleLogic/ActionMachine/RoleBattleActions.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::BattleLogic::Roles {

using EventDefine::BattleEvent;

PlayerRole::PlayerRole(Engine::SceneObject& sceneObject) : Role(sceneObject) {
    ResetProperty();
    AddListeners();
}

void PlayerRole::ResetProperty() {
    // Hp is skipped so that wounds survive a reset: with Atk 15 over an origin of 10 and Hp 30 of
    // 100, Atk returns to 10 and Hp stays 30.
    for (auto& [property, value] : Origin)
        if (property != Data::RolePropertyEnum::Hp)
            Current[property] = value;
    Extensions::RoleExtensions::UpdateInfo(*this);
}

void PlayerRole::AddListeners() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleTurnEvent>(
        *this, &PlayerRole::PlayAction);
}

void PlayerRole::PlayAction(const BattleEvent::BattleTurnEvent& m) {
    if (m.TurnType != BattleEvent::BattleTurnEvent::TurnTypeEnum::Player)
        return;
    // Only the hero of the live battle scene takes turns.
    auto* roleManager = Managers::RoleManager::Current();
    if (!roleManager || roleManager->PlayerRole().Get() != this)
        return;
    BattleActions->Preparation();
}

}  // namespace Runtime::BattleLogic::Roles
