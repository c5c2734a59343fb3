#pragma once
// A passive property skill, learned once, or a skill that fires in fights.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Skills {

enum class SkillType : int {
    PlayerProperty = 0,
    Battle = 1,
};

}  // namespace Runtime::Data::Skills

ENGINE_ENUM_NAMES(Runtime::Data::Skills::SkillType, {PlayerProperty, "PlayerProperty"}, {Battle, "Battle"})
