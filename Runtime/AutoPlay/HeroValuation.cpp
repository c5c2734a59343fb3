#include "Runtime/AutoPlay/HeroValuation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/RandomEvent/RandomEventSelectData.h"
#include "Runtime/Data/RoleTypeEnum.h"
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
// Of the hero's heals, the share that finds less wound than it heals, and of the healing, the share
// that overflows: big heals overflow more often (the expert's heroes, every level: 13 % and 30 %).
constexpr double OverflowShare = 0.13;
constexpr double OverflowAmountShare = 0.30;
// The expert's hero acts 3.3 to 4.4 times a fight (median 3): after a gain, about half is to come.
constexpr double ActionsLeftInFight = 1.8;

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

// The layers' total over their life, per layer: cleared after one step, halved, or one fewer a step.
double HeroValuation::Steps(const Data::Buffs::BuffConfig& buff, double layers) {
    switch (buff.reduceStyle) {
        case Data::Buffs::BuffReduceStyle::Halve: {
            // Halving rounds down: a lone layer lasts one step, two last 2 + 1.
            const long whole = std::max(1L, std::lround(layers));
            long total = 0;
            for (long left = whole; left > 0; left /= 2) total += left;
            return double(total) / double(whole);
        }
        case Data::Buffs::BuffReduceStyle::MinusOne:
            return (layers + 1) / 2.0;
        case Data::Buffs::BuffReduceStyle::Clear:
        default:
            return 1;
    }
}

double HeroValuation::BuffWorth(int buffId, double layers, const Hero& hero) {
    const Data::Buffs::BuffConfig* buff = hero.buffOf ? hero.buffOf(buffId) : nullptr;
    if (!buff)
        return 0;
    double amount = buff->effectValue * layers * Steps(*buff, layers);
    if (buff->buffEffect == Data::Buffs::BuffEffect::Cure)
        amount *= HealNeed(hero);
    // A shield holds only what the enemy hits through it.
    if (buff->buffEffect == Data::Buffs::BuffEffect::Replace)
        amount = std::min(amount, buff->effectValue * layers + hero.maxHp * HitShare);
    return amount;
}

double HeroValuation::HealPerAction(const Hero& hero, double* heals) {
    double healed = std::max(0, hero.hpRecover);
    double count = hero.hpRecover > 0 ? 1 : 0;
    for (const auto& [id, level] : hero.skills) {
        const SkillData* s = hero.skillOf ? hero.skillOf(id) : nullptr;
        // An overflowing heal heals nothing (the content rules forbid it).
        if (!s || s->skillType != SkillType::Battle || s->eSkillTrigger == ESkillTrigger::OverCure)
            continue;
        const double odds = std::clamp(s->probability, 0, 100) / 100.0 * Firings(*s, hero);
        for (const auto& e : s->effectList) {
            // Heals counted from layers would count the heals that keep those layers up.
            if (e.skillValueType == SkillValueType::OtherDebuffLayers || e.skillValueType == SkillValueType::SelfShieldLayers)
                continue;
            double heal = 0, times = 1;
            if (e.skillValueTarget == SkillValueTarget::Drain)
                heal = Amount(e, *s, hero);
            else if (e.skillValueTarget == SkillValueTarget::Hp && e.target == Target::Self)
                heal = Amount(e, *s, hero);
            else if (e.skillValueTarget == SkillValueTarget::Buff && e.target == Target::Self)
                if (const auto* buff = hero.buffOf ? hero.buffOf(e.buffId) : nullptr;
                    buff && buff->buffEffect == Data::Buffs::BuffEffect::Cure) {
                    times = Steps(*buff, e.value);
                    heal = buff->effectValue * e.value * times;
                }
            if (heal <= 0)
                continue;
            healed += heal * odds * level;
            count += times * odds;
        }
    }
    if (heals)
        *heals = count;
    return healed;
}

double HeroValuation::Firings(const SkillData& skill, const Hero& hero) {
    switch (skill.eSkillTrigger) {
        case ESkillTrigger::AftCrit:
            return std::clamp(hero.critRate, 0, 100) / 100.0;
        case ESkillTrigger::OverCure: {
            double heals = 0;
            HealPerAction(hero, &heals);
            return OverflowShare * heals;
        }
        default:
            return 1;
    }
}

double HeroValuation::StandingLayers(const Hero& hero, bool shields) {
    double layers = 0;
    for (const auto& [id, level] : hero.skills) {
        const SkillData* s = hero.skillOf ? hero.skillOf(id) : nullptr;
        if (!s || s->skillType != SkillType::Battle)
            continue;
        const double odds = std::clamp(s->probability, 0, 100) / 100.0 * Firings(*s, hero);
        for (const auto& e : s->effectList) {
            const auto* buff = hero.buffOf ? hero.buffOf(e.buffId) : nullptr;
            if (e.skillValueTarget != SkillValueTarget::Buff || !buff)
                continue;
            const bool counted = shields ? e.target == Target::Self && buff->buffType == Data::Buffs::BuffType::Buff &&
                                               buff->buffEffect == Data::Buffs::BuffEffect::Replace
                                         : e.target == Target::Other && buff->buffType == Data::Buffs::BuffType::Debuff;
            if (!counted)
                continue;
            const double added = std::max(0.0, Amount(e, *s, hero)) * level;
            layers += added * Steps(*buff, added) * odds;
        }
    }
    return layers;
}

// An effect's amount in one firing, as the battle computes it from the effect's value.
double HeroValuation::Amount(const SkillEffect& e, const SkillData& skill, const Hero& hero) {
    const double v = e.value;
    switch (e.skillValueType) {
        case SkillValueType::Fix:
            return v;
        case SkillValueType::AtkPercent:
            return v * hero.atk / 100;
        case SkillValueType::CurrentHpPercent:
            return v * (e.target == Target::Self ? hero.hp : hero.maxHp * EnemyLifeShare) / 100;
        case SkillValueType::MaxHpPercent:
            return v * (e.target == Target::Self ? hero.maxHp : hero.maxHp * EnemyLifeShare) / 100;
        case SkillValueType::ValuePercent:
            return v * Moved(skill, hero) / 100;
        case SkillValueType::OtherDebuffLayers:
            return v * StandingLayers(hero, false);
        case SkillValueType::SelfShieldLayers:
            return v * StandingLayers(hero, true);
        case SkillValueType::CopperPercent:
            return v * std::max(0, hero.copper) / 100;
    }
    return 0;
}

// What the trigger moved: the blow dealt after an attack or a critical one, the heal that found no
// wound, the blow taken after a hit.
double HeroValuation::Moved(const SkillData& skill, const Hero& hero) {
    switch (skill.eSkillTrigger) {
        case ESkillTrigger::AftAtk:
            return hero.atk * Crit(hero);
        case ESkillTrigger::AftCrit:
            return hero.atk * std::max(100, hero.critDamage) / 100.0;
        case ESkillTrigger::OverCure: {
            // The overflow of one overflowing heal.
            double heals = 0;
            const double healed = HealPerAction(hero, &heals);
            return heals > 0 ? healed * OverflowAmountShare / (heals * OverflowShare) : 0;
        }
        default:
            return hero.maxHp * HitShare;
    }
}

// What one firing of the skill brings, times its chance: in life points, and apart from it the
// damage it deals the enemy, to be weighed by what damage is worth to this hero.
HeroValuation::Firing HeroValuation::PerAction(const SkillData& skill, const Hero& hero) {
    Firing f;
    for (const auto& e : skill.effectList) {
        const double amount = Amount(e, skill, hero);
        switch (e.skillValueTarget) {
            case SkillValueTarget::Hp:
                if (e.target == Target::Other)
                    f.damage += -amount;
                else
                    f.life += amount > 0 ? amount * HealNeed(hero) : amount;
                break;
            case SkillValueTarget::Atk:
                // Attack gained lasts the fight, for the hero's actions still to come in it.
                if (e.target == Target::Self)
                    f.damage += amount * ActionsLeftInFight;
                else
                    f.life += -amount * ActionsLeftInFight;
                break;
            case SkillValueTarget::Buff: {
                const auto* buff = hero.buffOf ? hero.buffOf(e.buffId) : nullptr;
                const double worth = BuffWorth(e.buffId, amount, hero);
                if (buff && e.target == Target::Other && buff->buffEffect == Data::Buffs::BuffEffect::Damage)
                    f.damage += worth;
                else
                    f.life += worth;
                break;
            }
            case SkillValueTarget::Drain:
                // A blow, and the same healed.
                f.damage += std::max(0.0, amount);
                f.life += std::max(0.0, amount) * HealNeed(hero);
                break;
        }
    }
    const double chance = std::clamp(skill.probability, 0, 100) / 100.0;
    f.life *= chance;
    f.damage *= chance;
    return f;
}

double HeroValuation::DamagePerAction(const Hero& hero) {
    double damage = hero.atk * Crit(hero);
    for (const auto& [id, level] : hero.skills)
        if (const SkillData* s = hero.skillOf ? hero.skillOf(id) : nullptr; s && s->skillType == SkillType::Battle)
            damage += PerAction(*s, hero).damage * Firings(*s, hero) * level;
    return damage;
}

// A point of damage ends the fight sooner by a share of one of the hero's actions, and so spares
// that share of the enemy's blow: worth more to a hero that deals little, less to one that deals
// much (the more a build deals already, the less one more blow adds).
double HeroValuation::DamageWorth(const Hero& hero) {
    return std::clamp(hero.maxHp * HitShare / std::max(1.0, DamagePerAction(hero)), 0.25, 2.0);
}

double HeroValuation::Battle(const SkillData& skill, int level, const Hero& hero, double damageWorth) {
    // A skill that works on a buff of the hero's is worth nothing without a skill that gives it.
    if (skill.needBuffId != 0) {
        bool fed = false;
        for (const auto& [id, owned] : hero.skills)
            if (const SkillData* giver = hero.skillOf ? hero.skillOf(id) : nullptr)
                fed = fed || AppliesBuff(*giver, skill.needBuffId);
        if (!fed)
            return 0;
    }
    const Firing f = PerAction(skill, hero);
    double perAction = (f.life + f.damage * damageWorth) * Firings(skill, hero) * level;
    // Healing feeds what fires after a cure.
    if (skill.eSkillTrigger == ESkillTrigger::AftCure || skill.eSkillTrigger == ESkillTrigger::PreCure)
        perAction *= hero.hpRecover > 0 ? 1 : 0.5;
    return perAction * ActionsPerFight * std::max(1, hero.fightsLeft);
}

double HeroValuation::Owned(const Hero& hero) {
    const double damageWorth = DamageWorth(hero);
    double worth = 0;
    for (const auto& [id, level] : hero.skills)
        if (const SkillData* s = hero.skillOf ? hero.skillOf(id) : nullptr; s && s->skillType == SkillType::Battle)
            worth += Battle(*s, level, hero, damageWorth);
    return worth;
}

double HeroValuation::HeldCopperWorth(const Hero& hero) {
    Hero richer = hero;
    richer.copper += 100;
    return (Owned(richer) - Owned(hero)) / 100;
}

// What the skill adds to the build: its own worth, and what it changes in the skills owned (the
// layers, heals and critical hits they count), found by valuing the build with it and without.
double HeroValuation::Skill(const SkillData& skill, const Hero& hero) {
    Hero after = hero;
    const auto lookup = hero.skillOf;
    after.skillOf = [&skill, lookup](int id) { return id == skill.id ? &skill : lookup ? lookup(id) : nullptr; };
    ++after.skills[skill.id];
    double worth = 0;
    if (skill.skillType == SkillType::PlayerProperty) {
        for (const auto& p : skill.propertyDatas) worth += Upgrade(p.propertyEnum, p.value, hero);
        for (const auto& b : skill.playerPropertyBeans) worth += Upgrade(b.playerProperty, b.value, hero);
        for (const auto& p : skill.propertyDatas) {
            int* stat = p.propertyEnum == RolePropertyEnum::Hp                     ? &after.maxHp
                        : p.propertyEnum == RolePropertyEnum::Atk                  ? &after.atk
                        : p.propertyEnum == RolePropertyEnum::CriticalStrikeRate   ? &after.critRate
                        : p.propertyEnum == RolePropertyEnum::CriticalStrikeDamage ? &after.critDamage
                        : p.propertyEnum == RolePropertyEnum::HpRecover            ? &after.hpRecover
                                                                                   : nullptr;
            if (stat)
                *stat += p.value;
        }
    }
    return worth + Owned(after) - Owned(hero);
}

double HeroValuation::Upgrade(RolePropertyEnum property, int step, const Hero& hero) {
    const double fights = std::max(1, hero.fightsLeft);
    switch (property) {
        case RolePropertyEnum::Hp:
            // Life lasts the run, but it is only worth the fights it keeps the hero alive in.
            return step * std::min(fights, 4.0);
        case RolePropertyEnum::Atk:
            return step * Crit(hero) * ActionsPerFight * fights * DamageWorth(hero);
        case RolePropertyEnum::CriticalStrikeRate:
            return step / 100.0 * std::max(0, hero.critDamage - 100) / 100.0 * hero.atk * ActionsPerFight * fights *
                   DamageWorth(hero);
        case RolePropertyEnum::CriticalStrikeDamage:
            return std::clamp(hero.critRate, 0, 100) / 100.0 * step / 100.0 * hero.atk * ActionsPerFight * fights *
                   DamageWorth(hero);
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
            return step * (CopperWorth(hero) + HeldCopperWorth(hero));
        case PlayerPropertyEnum::CopperAdd:
            return step * fights * CopperWorth(hero);
        case PlayerPropertyEnum::HpAdd:
            return step * fights * fights / 2;
        case PlayerPropertyEnum::AtkAdd:
            return step * Crit(hero) * ActionsPerFight * fights * fights / 2 * DamageWorth(hero);
        case PlayerPropertyEnum::SkillShow:
            return step * 20 * fights;
    }
    return 0;
}

double HeroValuation::Entry(const Data::RandomEvent::EventData& entry, int amount, const Hero& hero) {
    using Data::RandomEvent::EventTypeEnum;
    // An event's copper is spent in the shop or held for the skills that count it, not both.
    if (entry.targetType == EventTypeEnum::Player && entry.targetPlayer == PlayerPropertyEnum::Copper)
        return amount * std::max(CopperWorth(hero), HeldCopperWorth(hero));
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

// The costs are paid before the rewards are counted: a reward that is a share of the copper or
// the life a cost took is a share of what the cost left, and it comes to the hero the cost left.
double HeroValuation::Choice(const Data::RandomEvent::RandomEventSelectData& choice, const Hero& hero) {
    using Data::RandomEvent::EventTypeEnum;
    auto amount = [&](const Data::RandomEvent::EventData& e) { return hero.amountOf ? hero.amountOf(e) : 0; };
    double worth = 0;
    Hero after = hero;
    for (const auto& e : choice.costList) {
        const int paid = amount(e);
        worth += Entry(e, -paid, hero);
        if (e.targetType == EventTypeEnum::Player && e.targetPlayer == PlayerPropertyEnum::Copper)
            after.copper -= paid;
        else if (e.targetType == EventTypeEnum::Role && e.targetRole == RolePropertyEnum::Hp &&
                 e.targetRoleType == Data::RoleTypeEnum::Current)
            after.hp -= paid;
    }
    auto reward = [&](const Data::RandomEvent::EventData& e) {
        if (e.dependType == EventTypeEnum::Player && e.playerDepend.playerProperty == PlayerPropertyEnum::Copper &&
            after.copper != hero.copper)
            return std::max(0, after.copper) * e.playerDepend.value / 100;
        if (e.dependType == EventTypeEnum::Role && e.rolePropertyDepend == RolePropertyEnum::Hp &&
            e.roleTypeEnumDepend == Data::RoleTypeEnum::Current && after.hp != hero.hp)
            return std::max(0, after.hp) * e.percent / 100;
        return amount(e);
    };
    const double chance = std::clamp(choice.random, 0, 100) / 100.0;
    for (const auto& e : choice.rewardList) worth += chance * Entry(e, reward(e), after);
    return worth;
}

}  // namespace Runtime::AutoPlay
