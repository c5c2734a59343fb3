#pragma once
// What a buff does to its holder: heal, damage, or absorb damage (a shield).
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Buffs {

enum class BuffEffect : int {
    Cure = 0,
    Damage = 1,
    Replace = 2,
};

}  // namespace Runtime::Data::Buffs

ENGINE_ENUM_NAMES(Runtime::Data::Buffs::BuffEffect, {Cure, "Cure"}, {Damage, "Damage"}, {Replace, "Replace"})
