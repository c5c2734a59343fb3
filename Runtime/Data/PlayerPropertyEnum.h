/*
 * Names the player's run properties and registers a text for each value, so a new value needs an
 * entry in both lists.
 */
#pragma once
// Run-scoped properties of the player.
#include "engine/core/EnumNames.h"

namespace Runtime::Data {

enum class PlayerPropertyEnum : int {
    Copper = 0,
    CopperAdd = 1,
    HpAdd = 2,
    AtkAdd = 3,
    SkillShow = 4,
};

}  // namespace Runtime::Data

ENGINE_ENUM_NAMES(Runtime::Data::PlayerPropertyEnum, {Copper, "Copper"}, {CopperAdd, "CopperAdd"},
                  {HpAdd, "HpAdd"}, {AtkAdd, "AtkAdd"}, {SkillShow, "SkillShow"})
