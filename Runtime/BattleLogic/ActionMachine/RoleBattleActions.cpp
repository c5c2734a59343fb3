/*
 * Drives one role's action as a chain of states whose enter handlers start frame routines.
 * Preparation() opens the chain; entering a step first runs CheckStop, which either ends the chain
 * or parks the machine in Idle, and then the step's routine goes to GameManager. That routine
 * later calls ChangeState for the following step, which fires the next handler. The damage
 * functions stand apart from this chain and keep no state.
 */
#include "Runtime/BattleLogic/ActionMachine/RoleBattleActions.h"

#include "Runtime/BattleLogic/ActionMachine/RoleBattleRoutines.h"
#include "Runtime/BattleLogic/Managers/BuffManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "engine/core/IntMath.h"
#include "engine/core/Random.h"
#include "toolkit/StateMachineUtils/StateMachineExtension.h"

namespace Runtime::BattleLogic::ActionMachine {

using Data::RolePropertyEnum;
using Extensions::RoleExtensions;
using Quenda::Toolkit::StateMachineUtils::StateMachineExtension;

RoleBattleActions::RoleBattleActions(Roles::Role& role)
    : role(role),
      buffManager(&Managers::BuffManager::Instance()),
      skillManager(&Managers::SkillManager::Instance()),
      soundManager(&GameLogic::Managers::SoundManager::Instance()),
      roleManager(&Managers::RoleManager::Instance()) {
    StateMachineExtension::AddState(stateMachine, RoleBattleActionType::Idle);
    AddStep(RoleBattleActionType::Preparation, &RoleBattleActions::PreparationRoutine);
    AddStep(RoleBattleActionType::Atk, &RoleBattleActions::AtkRoutine);
    AddStep(RoleBattleActionType::Finish, &RoleBattleActions::FinishRoutine);
    stateMachine.StartState(RoleBattleActionType::Idle);
}

// The handler captures this, so the object must stay at its address as long as its state machine
// is in use. When CheckStop returns true no routine starts and the machine stays in the state just
// entered.
void RoleBattleActions::AddStep(RoleBattleActionType type, Engine::Routine (RoleBattleActions::*routine)()) {
    StateMachineExtension::AddState(stateMachine, type).OnEnter([this, routine] {
        if (!CheckStop())
            GameLogic::Managers::GameManager::Instance().StartRoutine((this->*routine)());
    });
}

void RoleBattleActions::Preparation() {
    // An action broken off when the fight ended leaves the machine where it stopped, possibly in
    // Preparation itself; through Idle the new action is always a real change that starts it.
    stateMachine.ChangeState(RoleBattleActionType::Idle);
    stateMachine.ChangeState(RoleBattleActionType::Preparation);
}

// Called from inside an enter handler, so a false result has already moved the machine to Idle. A
// missing hero or enemy does not count as dead, while a missing turn manager does stop the action.
bool RoleBattleActions::CheckStop() {
    auto& manager = *roleManager;
    auto hero = manager.PlayerRole();
    auto enemy = manager.Enemy();
    const bool heroDead = hero && RoleExtensions::IsDead(*hero);
    const bool enemyDead = enemy && RoleExtensions::IsDead(*enemy);
    auto* turnManager = Managers::TurnManager::Current();
    const bool battleTurn = turnManager && turnManager->IsBattleTurn();
    if (heroDead || enemyDead || !battleTurn)
        return true;
    stateMachine.ChangeState(RoleBattleActionType::Idle);
    return false;
}

Engine::Routine RoleBattleActions::PreparationRoutine() {
    return RoleBattleRoutines::PreparationRoutine(Engine::Ref<Roles::Role>(&role));
}

Engine::Routine RoleBattleActions::AtkRoutine() {
    return RoleBattleRoutines::AtkRoutine(Engine::Ref<Roles::Role>(&role));
}

Engine::Routine RoleBattleActions::FinishRoutine() {
    return RoleBattleRoutines::FinishRoutine(Engine::Ref<Roles::Role>(&role));
}

int RoleBattleActions::GetRoleDamage(const Roles::Role& actionRole, Data::ShowValueTypeEnum& valueType) {
    return GetRoleDamage(actionRole, valueType, Engine::Random::Range(1, 100));
}

// valueType is written on both paths, so the caller need not set it. With a rate of 30, rolls 1 to
// 29 are critical and 30 to 99 are not; a rate of 1 never gives a critical hit and 100 always
// does.
int RoleBattleActions::GetRoleDamage(const Roles::Role& actionRole, Data::ShowValueTypeEnum& valueType,
                                     int roll) {
    valueType = Data::ShowValueTypeEnum::Damage;
    const int atk = RoleExtensions::GetCurrentProperty(actionRole, RolePropertyEnum::Atk);
    if (roll >= RoleExtensions::GetCurrentProperty(actionRole, RolePropertyEnum::CriticalStrikeRate))
        return atk;
    valueType = Data::ShowValueTypeEnum::CriticalDamage;
    // CriticalStrikeDamage is a percentage of atk. Multiplying first keeps the precision: 15 at
    // 150 gives 2250 / 100 = 22, with the fraction cut off.
    return Engine::IntMath::Mul(
               atk, RoleExtensions::GetCurrentProperty(actionRole, RolePropertyEnum::CriticalStrikeDamage)) /
           100;
}

}  // namespace Runtime::BattleLogic::ActionMachine
