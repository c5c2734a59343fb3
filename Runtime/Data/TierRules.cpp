/*
 * Folds the rules of tiers 1 up to the requested one into a single set of totals that starts from
 * the struct's defaults. Amounts accumulate from tier to tier, while the reward percent is
 * replaced, so the last tier reached decides it.
 */
#include "Runtime/Data/TierRules.h"

#include <algorithm>
#include <climits>

namespace Runtime::Data {

int TierRules::Scale(int amount, int percent) {
    // Multiplying in 64 bits keeps large products intact until the clamp; -15 at 50 percent gives
    // -750 / 100 = -7.
    const long long v = static_cast<long long>(amount) * percent / 100;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

TierRules TierRules::Of(const Quenda::Toolkit::OrderedMap<int, TierData>& tiers, int tier) {
    TierRules rules;
    for (int id = 1; id <= tier; ++id) {
        const TierData* t = tiers.Find(id);
        // Ids must run without a gap: with 1, 2 and 4 loaded, asking for 4 ends at tier 2.
        if (!t)
            break;
        rules.tier = id;
        rules.rewardPercent = t->rewardPercent;
        rules.lines.push_back(t->describe);
        switch (t->rule) {
            case TierRule::EnemyStrength:
                rules.enemyPercent += t->amount;
                break;
            case TierRule::BossStrength:
                rules.bossPercent += t->amount;
                break;
            case TierRule::EnemySkill:
                rules.enemySkillLevels += t->amount;
                break;
            case TierRule::FewerOffers:
                rules.fewerOffers += t->amount;
                break;
            case TierRule::DearerSkills:
                rules.pricePercent += t->amount;
                break;
            case TierRule::LessCopper:
                // Two cuts of 60 give 40, then 0 instead of -20.
                rules.copperPercent = std::max(0, rules.copperPercent - t->amount);
                break;
        }
    }
    return rules;
}

}  // namespace Runtime::Data
