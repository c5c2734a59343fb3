/*
 * Plays one role's turn as three coroutines linked by the role's state machine: preparation ends
 * by changing to Atk, the attack by changing to Finish, and the last step returns to Idle and
 * sends Next. Preparation and finish share a helper that triggers buffs, then skills, with pauses
 * between. Each wait may outlive the roles, so the references are tested again before the routine
 * goes on. Returning early without a state change breaks the chain: no later step starts and no
 * Next is sent from here.
 */
#include "Runtime/BattleLogic/ActionMachine/RoleBattleRoutines.h"

#include "Runtime/BattleLogic/ActionMachine/RoleBattleActions.h"
#include "Runtime/BattleLogic/Managers/BuffManager.h"
#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/Data/Buffs/BuffStep.h"
#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"

namespace Runtime::BattleLogic::ActionMachine {

using Data::RolePropertyEnum;
using Data::Buffs::BuffStep;
using Data::Skills::ESkillTrigger;
using Extensions::RoleExtensions;
using Roles::AnimationObject;
using Roles::AnimationState;
using ActionType = RoleBattleActions::RoleBattleActionType;

namespace {

// Buffs of the step, then the step's skills: the shared frame of Preparation and Finish.
Engine::Routine BuffsAndSkills(Engine::Ref<Roles::Role> role, BuffStep buffStep, ESkillTrigger trigger) {
    auto& actions = *role->BattleActions;
    bool hasBuffWork = false;
    actions.GetBuffManager().TryTriggerBuff(buffStep, *role, hasBuffWork);
    // Only reported buff work costs time; without it the skills follow in the same frame.
    if (hasBuffWork) {
        co_await Engine::Wait(RoleBattleRoutines::BuffWorkSeconds);
        if (!role)
            co_return;
    }
    bool hasSkill = false;
    role->BattleActions->GetSkillManager().TryUseSkill(*role, trigger, 0, 0, hasSkill);
    if (hasSkill) {
        role->AnimationControl->PlayAnimation(AnimationState::Magic);
        co_await Engine::Wait(AnimationObject::GetAnimationTime(AnimationState::Magic) +
                              RoleBattleRoutines::StepPauseSeconds);
    } else {
        // Even a step with nothing to show pauses, so buff work without a skill takes 0.5 + 0.2 =
        // 0.7 seconds in all.
        co_await Engine::Wait(RoleBattleRoutines::StepPauseSeconds);
    }
}

}  // namespace

Engine::Routine RoleBattleRoutines::PreparationRoutine(Engine::Ref<Roles::Role> role) {
    if (!role)
        co_return;
    // Without a turn manager the count passed is 0 and the fatigue block is skipped whatever the
    // result. The damage is worked out from the origin Hp, not from what the role has left.
    const auto* turns = Managers::TurnManager::Current();
    if (const int fatigue = Managers::TurnManager::FatigueDamage(
            turns ? turns->CurrentTurnCount() : 0, RoleExtensions::GetOriginProperty(*role, RolePropertyEnum::Hp));
        fatigue > 0 && turns) {
        int reallyHurt = 0;
        role->Injured(fatigue, reallyHurt, Managers::TurnManager::FatigueRecord, Data::ShowValueTypeEnum::Damage);
        co_await Engine::Wait(BuffWorkSeconds);
        if (!role)
            co_return;
        // Worn down: the change to the next step stops the action, as a lethal poison does.
        if (RoleExtensions::IsDead(*role)) {
            // Returning here skips the Preparation buffs and skills, so a role killed by fatigue
            // triggers neither.
            role->BattleActions->ChangeState(ActionType::Atk);
            co_return;
        }
    }
    co_await BuffsAndSkills(role, BuffStep::Preparation, ESkillTrigger::Preparation);
    if (!role)
        co_return;
    role->BattleActions->ChangeState(ActionType::Atk);
}

Engine::Routine RoleBattleRoutines::AtkRoutine(Engine::Ref<Roles::Role> role) {
    if (!role)
        co_return;
    auto& actions = *role->BattleActions;
    Engine::Ref<Roles::Role> other = actions.GetRoleManager().GetOtherRole(role.Get());
    // With no opponent the routine ends without a change of state, so neither Finish nor Next
    // follows from it.
    if (!other)
        co_return;
    if (other->AnimationControl)
        role->AnimationControl->DrawOver(*other->AnimationControl);
    co_await role->AnimationControl->MoveTo(other->GetAtkedX(*role));
    if (!role || !other)
        co_return;
    role->AnimationControl->PlayAnimation(AnimationState::Attack);
    // The blow lands 0.2 seconds after the attack animation starts, not when it ends.
    co_await Engine::Wait(AttackPauseSeconds);
    if (!role || !other)
        co_return;

    auto& sound = role->BattleActions->GetSoundManager();
    sound.PlaySound(sound.AtkClip(), 10.0f);
    Data::ShowValueTypeEnum valueType{};
    const int damage = RoleBattleActions::GetRoleDamage(*role, valueType);
    int reallyHurt = 0;
    // reallyHurt returns what the blow did, and the impact effect and the skills below receive
    // that figure instead of the rolled damage. A result of 0 or less is flagged to the effect.
    other->Injured(damage, reallyHurt, "普通攻击", valueType);
    if (role && other && role->AnimationControl && other->AnimationControl)
        Managers::EffectManager::Instance().ShowImpact(*role->AnimationControl, *other->AnimationControl,
                                                       valueType, reallyHurt <= 0);
    role->BattleActions->GetSkillManager().TryUseSkill(*role, ESkillTrigger::AftAtk, reallyHurt, 0);
    // A critical hit fires both triggers, AftAtk first. If it really hurt for 30, both get 30.
    if (valueType == Data::ShowValueTypeEnum::CriticalDamage && role)
        role->BattleActions->GetSkillManager().TryUseSkill(*role, ESkillTrigger::AftCrit, reallyHurt, 0);
    // The pause is the magic animation's length, not the attack's.
    co_await Engine::Wait(AnimationObject::GetAnimationTime(AnimationState::Magic));
    // The attacker may be dead by now. It then neither walks back nor reaches Finish, whose first
    // act is a cure that would otherwise be applied to a dead role.
    if (!role || RoleExtensions::IsDead(*role))
        co_return;

    co_await role->AnimationControl->MoveBack();
    if (!role)
        co_return;
    role->BattleActions->ChangeState(ActionType::Finish);
}

Engine::Routine RoleBattleRoutines::FinishRoutine(Engine::Ref<Roles::Role> role) {
    if (!role)
        co_return;
    int reallyCure = 0;
    // Recovery comes before the End buffs and skills, so those act on the health it leaves.
    role->Cure(RoleExtensions::GetCurrentProperty(*role, RolePropertyEnum::HpRecover), reallyCure,
               "生命恢复");
    co_await BuffsAndSkills(role, BuffStep::End, ESkillTrigger::End);
    if (!role)
        co_return;
    // Idle is set before Next goes out, so whatever answers the event finds this machine at rest
    // and can start a new action with a real change of state.
    role->BattleActions->ChangeState(ActionType::Idle);
    EventDefine::BattleEvent::BattleTurnEvent::SendEventMessage(
        EventDefine::BattleEvent::BattleTurnEvent::TurnTypeEnum::Next);
}

}  // namespace Runtime::BattleLogic::ActionMachine
