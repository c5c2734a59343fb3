/*
 * Maps a skill's rarity to a colour, a card frame sprite and a price. The mappings keep no state,
 * and the colour and price switches have a default for a rarity other than Blue, Yellow and Red.
 */
#include "Runtime/Utils/SkillUtil.h"

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/EnumNames.h"
#include "engine/core/IntMath.h"
#include "engine/ui/Image.h"

namespace Runtime::Utils {

using Data::Skills::SkillRarity;

Engine::Color SkillUtil::GetRarityColor(const Data::Skills::SkillData& skillData) {
    return GetRarityColor(skillData.rarity);
}

Engine::Color SkillUtil::GetRarityColor(SkillRarity rarity) {
    switch (rarity) {
        case SkillRarity::Blue:
            return {0.61960787f, 0.65882355f, 1.0f, 1.0f};
        case SkillRarity::Yellow:
            return {1.0f, 0.9843137f, 0.38431373f, 1.0f};
        case SkillRarity::Red:
            return {1.0f, 0.34509805f, 0.3647059f, 1.0f};
        default:
            return {0.99607843f, 0.8980392f, 0.80784315f, 1.0f};
    }
}

std::string SkillUtil::GetRarityFrame(SkillRarity rarity) {
    // The sprite name follows the enumerator's name, so renaming a rarity also changes which
    // picture is looked up.
    return "Frame" + Engine::EnumToString(rarity);
}

void SkillUtil::ShowRarityFrame(Engine::Image& card, const Data::Skills::SkillData& skillData) {
    const std::string frame = GetRarityFrame(skillData.rarity);
    if (Engine::SpriteLibrary::Indexed(frame))
        card.SetSprite(Engine::SpriteLibrary::Find(frame));
}

int SkillUtil::GetRarityPrice(int priceCoefficient, const Data::Skills::SkillData& skillData) {
    int factor = 7;
    switch (skillData.rarity) {
        case SkillRarity::Blue:
            factor = 10;
            break;
        case SkillRarity::Yellow:
            factor = 15;
            break;
        case SkillRarity::Red:
            factor = 22;
            break;
        default:
            break;
    }
    // Multiplying before dividing keeps the fraction until the end: a coefficient of 130 gives 130
    // * 10 / 100 = 13 for Blue and 910 / 100 = 9 for the default factor.
    return Engine::IntMath::Mul(priceCoefficient, factor) / 100;
}

}  // namespace Runtime::Utils
