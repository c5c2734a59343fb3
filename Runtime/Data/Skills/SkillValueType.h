#pragma once
// How a skill effect's amount is computed from its value.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Skills {

enum class SkillValueType : int {
    Fix = 0,
    AtkPercent = 1,
    CurrentHpPercent = 2,
    MaxHpPercent = 3,
    ValuePercent = 4,
    // Value for each layer of the debuffs the owner's opponent holds.
    OtherDebuffLayers = 5,
    // Value for each layer of the owner's own shields (buffs that absorb damage).
    SelfShieldLayers = 6,
    // Value percent of the copper the hero holds; an enemy holds none.
    CopperPercent = 7,
};

}  // namespace Runtime::Data::Skills

ENGINE_ENUM_NAMES(Runtime::Data::Skills::SkillValueType, {Fix, "Fix"}, {AtkPercent, "AtkPercent"},
                  {CurrentHpPercent, "CurrentHpPercent"}, {MaxHpPercent, "MaxHpPercent"},
                  {ValuePercent, "ValuePercent"}, {OtherDebuffLayers, "OtherDebuffLayers"},
                  {SelfShieldLayers, "SelfShieldLayers"}, {CopperPercent, "CopperPercent"})
