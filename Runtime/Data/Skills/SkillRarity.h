#pragma once
// Rarity of a skill: its colour and shop price.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Skills {

enum class SkillRarity : int {
    White = 0,
    Blue = 1,
    Yellow = 2,
    Red = 3,
};

}  // namespace Runtime::Data::Skills

ENGINE_ENUM_NAMES(Runtime::Data::Skills::SkillRarity, {White, "White"}, {Blue, "Blue"}, {Yellow, "Yellow"},
                  {Red, "Red"})
