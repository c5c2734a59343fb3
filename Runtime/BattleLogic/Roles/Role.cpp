/*
 * Applies damage and healing to one role and lays its body down when it dies. Injured and Cure
 * share a pattern: refuse what has no effect, fire the skills that come before the change, read
 * the hit points, change them, show and record the result, then fire the skills that come after.
 * Both report the amount really applied through their reference parameter. A lethal hit leads from
 * Injured to Dead, which announces the death to the rest of the battle.
 */
#include "Runtime/BattleLogic/Roles/Role.h"

#include <algorithm>

#include "Runtime/BattleLogic/ActionMachine/RoleBattleActions.h"
#include "Runtime/BattleLogic/Managers/BuffManager.h"
#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/BattleLogic/Stage/StageLayout.h"
#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "engine/core/IntMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Runtime::BattleLogic::Roles {

using Data::RolePropertyEnum;
using Data::Skills::ESkillTrigger;
using EventDefine::BattleEvent;
using Extensions::RoleExtensions;

Role::Role(Engine::SceneObject& sceneObject) : sceneObject(&sceneObject) {
    // The actions object receives this role before AnimationControl and the property maps are set
    // up, so its constructor must not rely on them.
    BattleActions = std::make_unique<ActionMachine::RoleBattleActions>(*this);
    AnimationControl = sceneObject.GetComponent<AnimationObject>();
    skillManager = &Managers::SkillManager::Instance();
    InitProperties(Origin);
    InitProperties(Current);
}

Role::~Role() = default;

void Role::InitProperties(PropertyMap& map) {
    for (auto property : {RolePropertyEnum::Hp, RolePropertyEnum::Atk, RolePropertyEnum::CriticalStrikeRate,
                          RolePropertyEnum::CriticalStrikeDamage, RolePropertyEnum::HpRecover})
        map.Add(property, 0);
}

Engine::Vector2 Role::GetPosition() const {
    Engine::Vector3 p = sceneObject->GetTransform().Position();
    return {p.x, p.y};
}

// StrikeX works in canvas units, so this role's world x is multiplied by the unit on the way in
// and the result divided by it on the way out. A role without an AnimationControl counts as having
// no width.
float Role::GetAtkedX(const Role& attacker) const {
    const bool attackerIsHero = dynamic_cast<const PlayerRole*>(&attacker) != nullptr;
    const Stage::ModelExtent none;
    const Stage::ModelExtent& reach = attacker.AnimationControl ? attacker.AnimationControl->Extent() : none;
    const Stage::ModelExtent& body = AnimationControl ? AnimationControl->Extent() : none;
    constexpr float unit = Engine::Transform::CanvasUnitsPerWorldUnit;
    return Stage::StageLayout::StrikeX(reach, attackerIsHero, body, GetPosition().x * unit) / unit;
}

void Role::Injured(int remainHurt, int& reallyHurt, const std::string& recordKey,
                   Data::ShowValueTypeEnum valueType) {
    // A dead role takes nothing more: a second death would end its fight a second time.
    if (remainHurt <= 0 || RoleExtensions::IsDead(*this)) {
        reallyHurt = 0;
        return;
    }
    skillManager->TryUseSkill(*this, ESkillTrigger::PreInjured, 0, 0);
    // Read after the PreInjured skills, so that any change they made to the hit points is counted.
    const int hp = RoleExtensions::GetCurrentProperty(*this, RolePropertyEnum::Hp);
    Managers::BuffManager::Instance().TryReplace(remainHurt, *this);
    // A skill or shield set off by this hit may have ended the fight: the rest of it lands on
    // nobody, so the winner of a fight never loses hit points after it.
    auto* roles = Managers::RoleManager::Current();
    if (roles && roles->IsFightOver())
        remainHurt = 0;
    // The loss is capped at the hit points left: a hit of 50 on 30 takes 30 and leaves 0. A hit
    // brought down to nothing ends here, with no record, number or Hurt animation.
    reallyHurt = std::min(hp, remainHurt);
    if (remainHurt <= 0)
        return;

    Current[RolePropertyEnum::Hp] = hp - reallyHurt;
    BattleEvent::BattleInEvent::RecordEvent::SendEventMessage(Engine::Ref<Role>(this), -reallyHurt,
                                                              recordKey);
    Managers::EffectManager::Instance().ShowNumber(valueType, reallyHurt, sceneObject->GetTransform());
    AnimationControl->PlayAnimation(AnimationState::Hurt);
    RoleExtensions::UpdateInfo(*this);
    // A lethal hit returns before the HalfHp and AftInjured skills, so the dead role does not set
    // them off.
    if (RoleExtensions::IsDead(*this)) {
        Dead();
        return;
    }
    // Compared as hp > max - hp, which cannot overflow as twice the hit points could.
    const int max = RoleExtensions::GetOriginProperty(*this, RolePropertyEnum::Hp);
    const int left = hp - reallyHurt;
    // True only for the hit that crosses the half. With a maximum of 100, falling from 60 to 45
    // passes (60 > 40 and 45 <= 55), but a further hit from 45 fails the first test. Landing
    // exactly on 50 counts as crossing.
    if (hp > max - hp && left <= max - left)
        skillManager->TryUseSkill(*this, ESkillTrigger::HalfHp, reallyHurt, 0);
    skillManager->TryUseSkill(*this, ESkillTrigger::AftInjured, reallyHurt, 0);
}

void Role::Cure(int cureValue, int& reallyCure, const std::string& recordKey) {
    if (cureValue <= 0 || RoleExtensions::IsDead(*this)) {
        reallyCure = 0;
        return;
    }
    // At full life the whole cure counts as excess, and the PreCure and AftCure skills are not
    // tried.
    if (RoleExtensions::IsFullLife(*this)) {
        reallyCure = 0;
        skillManager->TryUseSkill(*this, ESkillTrigger::OverCure, cureValue, 0);
        return;
    }
    skillManager->TryUseSkill(*this, ESkillTrigger::PreCure, 0, 0);
    const int a = RoleExtensions::GetCurrentProperty(*this, RolePropertyEnum::Hp);
    const int b = RoleExtensions::GetOriginProperty(*this, RolePropertyEnum::Hp);
    // Negative when the maximum was lowered below the current hit points: the heal then
    // brings them down to the maximum.
    reallyCure = std::min(cureValue, Engine::IntMath::Add(b, -a));
    BattleEvent::BattleInEvent::RecordEvent::SendEventMessage(Engine::Ref<Role>(this), reallyCure, recordKey,
                                                              true);
    Current[RolePropertyEnum::Hp] = Engine::IntMath::Add(a, reallyCure);
    Managers::EffectManager::Instance().ShowNumber(Data::ShowValueTypeEnum::Cure, reallyCure,
                                                   sceneObject->GetTransform());
    RoleExtensions::UpdateInfo(*this);
    skillManager->TryUseSkill(*this, ESkillTrigger::AftCure, reallyCure, 0);
    // A cure of 25 at 90 of 100 heals 10 and passes 15 on as excess. The floor of 0 keeps a
    // negative reallyCure from making the excess larger than the cure itself.
    if (const int excess = Engine::IntMath::Sub(cureValue, std::max(0, reallyCure)); excess > 0)
        skillManager->TryUseSkill(*this, ESkillTrigger::OverCure, excess, 0);
}

// The event goes last, so its listeners find the death animation started and the body already
// moved.
void Role::Dead() {
    AnimationControl->PlayAnimation(AnimationState::Dead);
    LieBehindTheLiving();
    BattleEvent::BattleInEvent::RoleDead::SendEventMessage(Engine::Ref<Role>(this));
}

void Role::LieBehindTheLiving() {
    // The fallen point is the battle canvas's first child, so a body under it is drawn behind
    // both roles: the ground carries it past the hero, never over it.
    Engine::SceneObject* body = sceneObject.Get();
    Engine::SceneObject* point = body ? body->Parent() : nullptr;
    Engine::SceneObject* canvas = point ? point->Parent() : nullptr;
    Engine::SceneObject* fallen = canvas ? canvas->Find(FallenPointName) : nullptr;
    // A body already under the fallen point stays there, as does one whose chain of parents is
    // incomplete.
    if (!fallen || fallen == point)
        return;
    // The world position is saved and put back because the new parent has a place of its own, and
    // the body must not jump.
    const Engine::Vector3 at = body->GetTransform().Position();
    body->SetParent(fallen);
    body->GetTransform().SetPosition(at);
}

void Role::Dispose() {
    if (Engine::SceneObject* object = sceneObject.Get())
        Engine::World::Current().Destroy(*object);
}

}  // namespace Runtime::BattleLogic::Roles
