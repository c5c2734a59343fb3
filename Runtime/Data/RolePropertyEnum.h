#pragma once
// Properties of a role. There is deliberately no member 0.
#include "engine/core/EnumNames.h"

namespace Runtime::Data {

enum class RolePropertyEnum : int {
    Hp = 1,
    Atk = 2,
    CriticalStrikeRate = 3,
    CriticalStrikeDamage = 4,
    HpRecover = 5,
};

}  // namespace Runtime::Data

ENGINE_ENUM_NAMES(Runtime::Data::RolePropertyEnum, {Hp, "Hp"}, {Atk, "Atk"},
                  {CriticalStrikeRate, "CriticalStrikeRate"}, {CriticalStrikeDamage, "CriticalStrikeDamage"},
                  {HpRecover, "HpRecover"})
