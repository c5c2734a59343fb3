#pragma once
#include <string>
#include <vector>

#include "Runtime/Data/TierData.h"
#include "toolkit/Collections/OrderedMap.h"

namespace Runtime::Data {

// Every rule of one tier together: its own and those of the tiers below it. Tier 0 changes
// nothing and pays as it always did.
struct TierRules {
    int tier = 0;
    int enemyPercent = 100;  // of every enemy property
    int bossPercent = 100;   // of the last fight's enemy, on top
    int enemySkillLevels = 0;
    int fewerOffers = 0;
    int pricePercent = 100;   // of shop prices
    int copperPercent = 100;  // of the copper won per fight
    int rewardPercent = 100;  // of the coins a run pays
    std::vector<std::string> lines;  // the rules, lowest tier first

    bool operator==(const TierRules&) const = default;

    // The rules of `tier` from the loaded tiers; a tier above the last loaded one is the last.
    static TierRules Of(const Quenda::Toolkit::OrderedMap<int, TierData>& tiers, int tier);
    // Amount scaled by a percent, truncated toward zero, without overflow.
    static int Scale(int amount, int percent);
};

}  // namespace Runtime::Data
