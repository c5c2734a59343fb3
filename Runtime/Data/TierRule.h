#pragma once
// The lasting rule one tier beyond the last level adds to every tier above it.
#include "engine/core/EnumNames.h"

namespace Runtime::Data {

enum class TierRule : int {
    EnemyStrength = 0,  // every enemy's properties, percent more
    BossStrength = 1,   // the last fight's enemy, percent more on top
    EnemySkill = 2,     // every enemy skill, levels more
    FewerOffers = 3,    // skills the shop offers, fewer (at least one stays)
    DearerSkills = 4,   // shop prices, percent more
    LessCopper = 5,     // copper won per fight, percent less
};

}  // namespace Runtime::Data

ENGINE_ENUM_NAMES(Runtime::Data::TierRule, {EnemyStrength, "EnemyStrength"}, {BossStrength, "BossStrength"},
                  {EnemySkill, "EnemySkill"}, {FewerOffers, "FewerOffers"}, {DearerSkills, "DearerSkills"},
                  {LessCopper, "LessCopper"})
