#pragma once
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Data/Skills/SkillRarity.h"
#include "engine/core/Vector.h"

namespace Runtime::Utils {

// How a skill's rarity shows: the colour of its name and its shop price.
class SkillUtil {
  public:
    SkillUtil() = delete;

    static Engine::Color GetRarityColor(const Data::Skills::SkillData& skillData);
    static Engine::Color GetRarityColor(Data::Skills::SkillRarity rarity);
    // priceCoefficient percent of the rarity's price factor, truncated.
    static int GetRarityPrice(int priceCoefficient, const Data::Skills::SkillData& skillData);
};

}  // namespace Runtime::Utils
