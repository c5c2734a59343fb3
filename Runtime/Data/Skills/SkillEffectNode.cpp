/*
 * Carries out one effect of a battle skill for the role that owns it. Work stores the owner and
 * trigger value, GetValue computes the amount from them, GetTargetRole picks the role acted on,
 * and EffectRole hands the amount to the matching change. The later steps read self, target and
 * triggerValue as Work left them, so Work must set these first.
 */
#include "Runtime/Data/Skills/SkillEffectNode.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/BuffManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/Data/Buffs/BuffLoader.h"
#include "Runtime/Data/Skills/SkillHandle.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "engine/core/IntMath.h"

namespace Runtime::Data::Skills {

using Data::PlayerPropertyEnum;
using Data::RolePropertyEnum;
using Extensions::RoleExtensions;
namespace IntMath = Engine::IntMath;

SkillEffectNode::SkillEffectNode(std::string skillName, const SkillEffect& effect)
    : skillEffect(effect), skillName(std::move(skillName)) {}

// Only the value grows; target, type and buff id stay as constructed. A node built with 10 and
// upgraded twice by the same effect holds 30.
void SkillEffectNode::Upgrade(const SkillEffect& effect) {
    skillEffect.value = IntMath::Add(skillEffect.value, effect.value);
}

// The amount is fixed before anything is applied, so the effect cannot alter its own input. The
// result reflects the amount alone: a negative Hp amount deals damage yet returns false, and a
// positive one returns true even when there is no target.
bool SkillEffectNode::Work(int value, BattleLogic::Roles::Role& role) {
    self = &role;
    triggerValue = value;
    const int amount = GetValue();
    target = GetTargetRole(role);
    EffectRole(amount);
    return amount > 0;
}

// Needs self to be set, as it is dereferenced at once. Percentages multiply before dividing, which
// keeps small values: 15 at 10 percent is 150 / 100 = 1, where dividing first would give 0. The
// division drops the fraction.
int SkillEffectNode::GetValue() const {
    const BattleLogic::Roles::Role& owner = *self;
    const int value = skillEffect.value;
    switch (skillEffect.skillValueType) {
        case SkillValueType::Fix:
            return value;
        case SkillValueType::AtkPercent:
            return IntMath::Mul(RoleExtensions::GetCurrentProperty(owner, RolePropertyEnum::Atk), value) /
                   100;
        case SkillValueType::CurrentHpPercent:
            return IntMath::Mul(RoleExtensions::GetCurrentProperty(owner, RolePropertyEnum::Hp), value) / 100;
        case SkillValueType::ValuePercent:
            return IntMath::Mul(triggerValue, value) / 100;
        // Debuffs of every effect count, so three layers at value 4 give 12; without an opponent
        // the amount is 0.
        case SkillValueType::OtherDebuffLayers: {
            auto other = BattleLogic::Managers::RoleManager::Instance().GetOtherRole(self.Get());
            return other ? IntMath::Mul(BuffLayers(*other, Buffs::BuffType::Debuff, std::nullopt), value) : 0;
        }
        // Shields are the buffs whose effect is Replace.
        case SkillValueType::SelfShieldLayers:
            return IntMath::Mul(BuffLayers(owner, Buffs::BuffType::Buff, Buffs::BuffEffect::Replace), value);
        case SkillValueType::CopperPercent:
            // Compares identity with the player's role, so an enemy owner gets 0 instead of a
            // share of the hero's copper.
            if (BattleLogic::Managers::RoleManager::Instance().PlayerRole().Get() != &owner)
                return 0;
            return IntMath::Mul(BattleLogic::Managers::BattlePlayerManager::Instance().GetProperty(
                                    PlayerPropertyEnum::Copper, 0),
                                value) /
                   100;
        // Reads the origin property, not the current one, so wounds do not lower the amount. An
        // unlisted type is computed the same way.
        case SkillValueType::MaxHpPercent:
        default:
            return IntMath::Mul(RoleExtensions::GetOriginProperty(owner, RolePropertyEnum::Hp), value) / 100;
    }
}

int SkillEffectNode::BuffLayers(const BattleLogic::Roles::Role& role, Buffs::BuffType type,
                                std::optional<Buffs::BuffEffect> effect) {
    // Negative layer counts are taken as 0 so they cannot cancel others: 3, -1 and 2 give 5.
    int layers = 0;
    for (const auto& [id, loader] : BattleLogic::Managers::BuffManager::Instance().GetBuffs(role))
        if (loader && loader->Buff.buffType == type && (!effect || loader->Buff.buffEffect == *effect))
            layers = IntMath::Add(layers, std::max(0, loader->Layer));
    return layers;
}

Engine::Ref<BattleLogic::Roles::Role> SkillEffectNode::GetTargetRole(BattleLogic::Roles::Role& role) const {
    if (skillEffect.target == Target::Other)
        return BattleLogic::Managers::RoleManager::Instance().GetOtherRole(&role);
    return Engine::Ref<BattleLogic::Roles::Role>(&role);
}

void SkillEffectNode::EffectRole(int value) {
    // The opponent may be absent. This is the only null check on target before HpChange, Drain and
    // AddBuff dereference it.
    if (!target)
        return;
    switch (skillEffect.skillValueTarget) {
        case SkillValueTarget::Hp:
            HpChange(value);
            break;
        case SkillValueTarget::Atk:
            RoleExtensions::AddCurrentProperty(*target, RolePropertyEnum::Atk, value);
            break;
        case SkillValueTarget::Buff:
            AddBuff(value);
            break;
        case SkillValueTarget::Drain:
            Drain(value);
            break;
    }
}

void SkillEffectNode::HpChange(int value) {
    const std::string name = SkillHandle::ColoredName(skillName);
    // The sign picks the action: -20 injures for 20, while zero or more goes to Cure.
    if (value < 0) {
        int reallyHurt = 0;
        target->Injured(IntMath::Sub(0, value), reallyHurt, name, ShowValueTypeEnum::Damage);
    } else {
        int reallyCure = 0;
        target->Cure(value, reallyCure, name);
    }
}

// Here a positive value means damage, unlike in HpChange. The heal uses reallyHurt, not value: if
// a hit of 30 costs the target 18 life, the owner is healed by 18.
void SkillEffectNode::Drain(int value) {
    const std::string name = SkillHandle::ColoredName(skillName);
    int reallyHurt = 0;
    target->Injured(value, reallyHurt, name, ShowValueTypeEnum::Damage);
    int reallyCure = 0;
    // The blow may have ended the fight, or the target's answer felled the owner: Cure heals
    // neither a dead owner nor one at full life.
    if (reallyHurt > 0 && self)
        self->Cure(reallyHurt, reallyCure, name);
}

void SkillEffectNode::AddBuff(int value) {
    BattleLogic::Managers::BuffManager::Instance().AddBuff(skillEffect.buffId, value, *target);
}

}  // namespace Runtime::Data::Skills
