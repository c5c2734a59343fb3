/*
 * Gives each style of floating number a fixed integer and a text name; a new style belongs in both
 * lists.
 */
#pragma once
// Style of a floating number.
#include "engine/core/EnumNames.h"

namespace Runtime::Data {

enum class ShowValueTypeEnum : int {
    Damage = 0,
    CriticalDamage = 1,
    Cure = 2,
    Shield = 3,
};

}  // namespace Runtime::Data

ENGINE_ENUM_NAMES(Runtime::Data::ShowValueTypeEnum, {Damage, "Damage"}, {CriticalDamage, "CriticalDamage"},
                  {Cure, "Cure"}, {Shield, "Shield"})
