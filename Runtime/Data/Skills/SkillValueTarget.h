#pragma once
// What a skill effect changes.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Skills {

enum class SkillValueTarget : int {
    Hp = 0,
    Atk = 1,
    Buff = 2,
};

}  // namespace Runtime::Data::Skills

ENGINE_ENUM_NAMES(Runtime::Data::Skills::SkillValueTarget, {Hp, "Hp"}, {Atk, "Atk"}, {Buff, "Buff"})
