#pragma once
// Harmful or helpful; picks the sound played when the buff is added.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Buffs {

enum class BuffType : int {
    Debuff = 0,
    Buff = 1,
};

}  // namespace Runtime::Data::Buffs

ENGINE_ENUM_NAMES(Runtime::Data::Buffs::BuffType, {Debuff, "Debuff"}, {Buff, "Buff"})
