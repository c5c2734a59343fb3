#pragma once
// What a skill effect changes. Drain takes hit points from the target and heals the effect's
// owner by what the target really lost (a shield's share heals nothing).
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Skills {

enum class SkillValueTarget : int {
    Hp = 0,
    Atk = 1,
    Buff = 2,
    Drain = 3,
};

}  // namespace Runtime::Data::Skills

ENGINE_ENUM_NAMES(Runtime::Data::Skills::SkillValueTarget, {Hp, "Hp"}, {Atk, "Atk"}, {Buff, "Buff"},
                  {Drain, "Drain"})
