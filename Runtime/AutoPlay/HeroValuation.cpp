#include "Runtime/AutoPlay/HeroValuation.h"

#include <algorithm>
#include <cstdlib>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/RandomEvent/RandomEventSelectData.h"
#include "Runtime/Data/Skills/SkillData.h"

namespace Runtime::AutoPlay {

using Data::PlayerPropertyEnum;
using Data::RolePropertyEnum;
using namespace Data::Skills;

namespace {
// A hit the hero takes in one enemy action, as a share of its life.
constexpr double HitShare = 1.0 / 8;
// An enemy's life, as a multiple of the hero's: what a percent of its life comes to.
constexpr double EnemyLifeShare = 1.0;

double Crit(const HeroValuation::Hero& hero) {
    return 1 + std::clamp(hero.critRate, 0, 100) / 100.0 * std::max(0, hero.critDamage - 100) / 100.0;
}
}  // namespace

double HeroValuation::HealNeed(const Hero& hero) {
    const double lost = hero.maxHp > 0 ? 1 - std::clamp(hero.hp, 0, hero.maxHp) / double(hero.maxHp) : 0;
    // Healing is worth something even at full life: the next fight hurts.
    return 0.5 + lost;
}

double HeroValuation::CopperWorth(const Hero& hero) {
    return 1.5 * std::min(1.0, hero.fightsLeft / 6.0);
}

bool HeroValuation::AppliesBuff(const SkillData& skill, int buffId) {
    for (const auto& e : skill.effectList)
        if (e.skillValueTarget == SkillValueTarget::Buff && e.target == Target::Self && e.buffId == buffId)
            return true;
    return false;
}

double HeroValuation::BuffWorth(int buffId, int layers, const Hero& hero) {
    const Data::Buffs::BuffConfig* buff = hero.buffOf ? hero.buffOf(buffId) : nullptr;
    if (!buff)
        return 0;
    // The layers' total over their life: cleared after one step, halved, or one fewer a step.
    double steps = 1;
    switch (buff->reduceStyle) {
        case Data::Buffs::BuffReduceStyle::Clear:
            steps = 1;
            break;
        case Data::Buffs::BuffReduceStyle::Halve:
            steps = 1.8;
            break;
        case Data::Buffs::BuffReduceStyle::MinusOne:
            steps = (layers + 1) / 2.0;
            break;
    }
    double amount = buff->effectValue * layers * steps;
    if (buff->buffEffect == Data::Buffs::BuffEffect::Cure)
        amount *= HealNeed(hero);
    // A shield holds only what the enemy hits through it.
    if (buff->buffEffect == Data::Buffs::BuffEffect::Replace)
        amount = std::min(amount, buff->effectValue * double(layers) + hero.maxHp * HitShare);
    return amount;
}

// The life points one firing of the skill brings, times its chance.
double HeroValuation::PerAction(const SkillData& skill, const Hero& hero) {
    const double hit = hero.maxHp * HitShare;
    const double dealt = hero.atk * Crit(hero);
    double total = 0;
    for (const auto& e : skill.effectList) {
        const double v = e.value;
        double amount = 0;
        switch (e.skillValueType) {
            case SkillValueType::Fix:
                amount = v;
                break;
            case SkillValueType::AtkPercent:
                amount = v * hero.atk / 100;
                break;
            case SkillValueType::CurrentHpPercent:
                amount = v * (e.target == Target::Self ? hero.hp : hero.maxHp * EnemyLifeShare) / 100;
                break;
            case SkillValueType::MaxHpPercent:
                amount = v * (e.target == Target::Self ? hero.maxHp : hero.maxHp * EnemyLifeShare) / 100;
                break;
            case SkillValueType::ValuePercent:
                // Of what the trigger moved: the blow dealt after an attack, the one taken after a hit.
                amount = v * (skill.eSkillTrigger == ESkillTrigger::AftAtk ? dealt : hit) / 100;
                break;
        }
        switch (e.skillValueTarget) {
            case SkillValueTarget::Hp:
                if (e.target == Target::Other)
                    total += -amount;
                else
                    total += amount > 0 ? amount * HealNeed(hero) : amount;
                break;
            case SkillValueTarget::Atk:
                // Attack gained lasts the fight: about half of it is still to come.
                total += (e.target == Target::Self ? amount : -amount) * ActionsPerFight / 2;
                break;
            case SkillValueTarget::Buff:
                total += BuffWorth(e.buffId, e.value, hero);
                break;
        }
    }
    return total * std::clamp(skill.probability, 0, 100) / 100.0;
}

double HeroValuation::Skill(const SkillData& skill, const Hero& hero) {
    const double fights = std::max(1, hero.fightsLeft);
    if (skill.skillType == SkillType::PlayerProperty) {
        double worth = 0;
        for (const auto& p : skill.propertyDatas) worth += Upgrade(p.propertyEnum, p.value, hero);
        for (const auto& b : skill.playerPropertyBeans) worth += Upgrade(b.playerProperty, b.value, hero);
        return worth;
    }
    double perAction = PerAction(skill, hero);
    // A skill that works on a buff of the hero's is worth nothing without a skill that gives it.
    if (skill.needBuffId != 0) {
        bool fed = false;
        for (const auto& [id, level] : hero.skills)
            if (const SkillData* owned = hero.skillOf ? hero.skillOf(id) : nullptr)
                fed = fed || AppliesBuff(*owned, skill.needBuffId);
        if (!fed)
            return 0;
    }
    // A skill that gives a buff an owned skill works on feeds that skill too.
    for (const auto& [id, level] : hero.skills)
        if (const SkillData* owned = hero.skillOf ? hero.skillOf(id) : nullptr)
            if (owned->needBuffId != 0 && AppliesBuff(skill, owned->needBuffId))
                perAction += PerAction(*owned, hero) * level;
    // Healing feeds what fires after a cure.
    if (skill.eSkillTrigger == ESkillTrigger::AftCure || skill.eSkillTrigger == ESkillTrigger::PreCure)
        perAction *= hero.hpRecover > 0 ? 1 : 0.5;
    return perAction * ActionsPerFight * fights;
}

double HeroValuation::Upgrade(RolePropertyEnum property, int step, const Hero& hero) {
    const double fights = std::max(1, hero.fightsLeft);
    switch (property) {
        case RolePropertyEnum::Hp:
            // Life lasts the run, but it is only worth the fights it keeps the hero alive in.
            return step * std::min(fights, 4.0);
        case RolePropertyEnum::Atk:
            return step * Crit(hero) * ActionsPerFight * fights;
        case RolePropertyEnum::CriticalStrikeRate:
            return step / 100.0 * std::max(0, hero.critDamage - 100) / 100.0 * hero.atk * ActionsPerFight * fights;
        case RolePropertyEnum::CriticalStrikeDamage:
            return std::clamp(hero.critRate, 0, 100) / 100.0 * step / 100.0 * hero.atk * ActionsPerFight * fights;
        case RolePropertyEnum::HpRecover:
            return step * HealNeed(hero) * ActionsPerFight * fights;
        default:
            return 0;
    }
}

double HeroValuation::Upgrade(PlayerPropertyEnum property, int step, const Hero& hero) {
    const double fights = std::max(1, hero.fightsLeft);
    switch (property) {
        case PlayerPropertyEnum::Copper:
            return step * CopperWorth(hero);
        case PlayerPropertyEnum::CopperAdd:
            return step * fights * CopperWorth(hero);
        case PlayerPropertyEnum::HpAdd:
            return step * fights * fights / 2;
        case PlayerPropertyEnum::AtkAdd:
            return step * Crit(hero) * ActionsPerFight * fights * fights / 2;
        case PlayerPropertyEnum::SkillShow:
            return step * 20 * fights;
    }
    return 0;
}

double HeroValuation::Entry(const Data::RandomEvent::EventData& entry, int amount, const Hero& hero) {
    using Data::RandomEvent::EventTypeEnum;
    if (entry.targetType == EventTypeEnum::Player)
        return Upgrade(entry.targetPlayer, amount, hero);
    if (entry.targetType != EventTypeEnum::Role)
        return 0;
    if (entry.targetRole == RolePropertyEnum::Hp && entry.targetRoleType == Data::RoleTypeEnum::Current) {
        // Healing beyond the life lost is wasted; a loss hurts in full.
        if (amount > 0)
            return std::min(amount, std::max(0, hero.maxHp - hero.hp)) * HealNeed(hero);
        return amount * (hero.hp + amount <= 0 ? 100.0 : 1.0);
    }
    return Upgrade(entry.targetRole, amount, hero);
}

double HeroValuation::Choice(const Data::RandomEvent::RandomEventSelectData& choice, const Hero& hero) {
    auto amount = [&](const Data::RandomEvent::EventData& e) { return hero.amountOf ? hero.amountOf(e) : 0; };
    const double chance = std::clamp(choice.random, 0, 100) / 100.0;
    double worth = 0;
    for (const auto& e : choice.rewardList) worth += chance * Entry(e, amount(e), hero);
    for (const auto& e : choice.costList) worth += Entry(e, -amount(e), hero);
    return worth;
}

}  // namespace Runtime::AutoPlay
