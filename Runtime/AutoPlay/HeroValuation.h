#pragma once
#include <functional>
#include <map>

#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RolePropertyEnum.h"

namespace Runtime::Data::Buffs {
struct BuffConfig;
}
namespace Runtime::Data::Skills {
struct SkillData;
struct SkillEffect;
}
namespace Runtime::Data::RandomEvent {
struct EventData;
struct RandomEventSelectData;
}  // namespace Runtime::Data::RandomEvent

namespace Runtime::AutoPlay {

// What an offer is worth to the hero a player has, as a careful player reckons it: everything in
// life points over the rest of the run (a point of damage dealt weighs as the share of the enemy's
// blow it spares), from the hero's own numbers, the skills it owns and how much of the run is left.
class HeroValuation {
  public:
    struct Hero {
        int hp = 100;
        int maxHp = 100;
        int atk = 10;
        int critRate = 0;     // percent
        int critDamage = 150;  // percent of the attack
        int hpRecover = 0;
        int copper = 0;
        int fightsLeft = 8;
        std::map<int, int> skills;  // owned skill id -> level
        // The buff a skill applies, by id (nothing for an unknown id).
        std::function<const Data::Buffs::BuffConfig*(int)> buffOf;
        // The skill of an id, to see what the owned skills do (nothing for an unknown id).
        std::function<const Data::Skills::SkillData*(int)> skillOf;
        // An event entry's amount for this hero now.
        std::function<int(const Data::RandomEvent::EventData&)> amountOf;
    };

    // Hero actions in an average fight: how often a per-action trigger fires.
    static constexpr double ActionsPerFight = 6;

    static double Skill(const Data::Skills::SkillData& skill, const Hero& hero);
    static double Choice(const Data::RandomEvent::RandomEventSelectData& choice, const Hero& hero);
    static double Upgrade(Data::RolePropertyEnum property, int step, const Hero& hero);
    static double Upgrade(Data::PlayerPropertyEnum property, int step, const Hero& hero);
    // Life points one copper brings while it can still buy skills.
    static double CopperWorth(const Hero& hero);
    // Life points one copper brings while it is held, to the owned skills that count it.
    static double HeldCopperWorth(const Hero& hero);

    // The damage the hero deals in one action: its attack and the battle skills it owns.
    static double DamagePerAction(const Hero& hero);
    // Life points one point of damage dealt is worth to this hero.
    static double DamageWorth(const Hero& hero);

  private:
    // How much a point of healing is worth: more the more the hero has lost.
    static double HealNeed(const Hero& hero);
    // One firing: life points, and the damage dealt apart, before it is weighed.
    struct Firing {
        double life = 0;
        double damage = 0;
    };
    static Firing PerAction(const Data::Skills::SkillData& skill, const Hero& hero);
    // How often the skill's trigger fires in one hero action.
    static double Firings(const Data::Skills::SkillData& skill, const Hero& hero);
    // The hero's healing in one action, and how many heals it comes in.
    static double HealPerAction(const Hero& hero, double* heals = nullptr);
    // Layers standing on the enemy (debuffs) or the hero (shields) that the owned skills keep up.
    static double StandingLayers(const Hero& hero, bool shields);
    // The battle skills owned, together, over the rest of the run.
    static double Owned(const Hero& hero);
    static double Battle(const Data::Skills::SkillData& skill, int level, const Hero& hero, double damageWorth);
    static double Amount(const Data::Skills::SkillEffect& effect, const Data::Skills::SkillData& skill,
                         const Hero& hero);
    static double Moved(const Data::Skills::SkillData& skill, const Hero& hero);
    static double Steps(const Data::Buffs::BuffConfig& buff, double layers);
    static double BuffWorth(int buffId, double layers, const Hero& hero);
    static bool AppliesBuff(const Data::Skills::SkillData& skill, int buffId);
    static double Entry(const Data::RandomEvent::EventData& entry, int amount, const Hero& hero);
};

}  // namespace Runtime::AutoPlay
