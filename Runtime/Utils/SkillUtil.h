#pragma once
#include <string>

#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Data/Skills/SkillRarity.h"
#include "engine/core/Vector.h"

namespace Engine {
class Image;
}

namespace Runtime::Utils {

// How a skill's rarity shows: the colour of its name, the frame of its card and its shop price.
class SkillUtil {
  public:
    SkillUtil() = delete;

    static Engine::Color GetRarityColor(const Data::Skills::SkillData& skillData);
    static Engine::Color GetRarityColor(Data::Skills::SkillRarity rarity);
    // The sprite of the rarity's card frame: "Frame" and the rarity's name (FrameBlue).
    static std::string GetRarityFrame(Data::Skills::SkillRarity rarity);
    // Frames the card image in its rarity; a card whose frame has no picture keeps its look.
    static void ShowRarityFrame(Engine::Image& card, const Data::Skills::SkillData& skillData);
    // priceCoefficient percent of the rarity's price factor, truncated.
    static int GetRarityPrice(int priceCoefficient, const Data::Skills::SkillData& skillData);
};

}  // namespace Runtime::Utils
