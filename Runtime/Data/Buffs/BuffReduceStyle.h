#pragma once
// How a buff's layers fall after it has worked.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Buffs {

enum class BuffReduceStyle : int {
    Clear = 0,
    MinusOne = 1,
    Halve = 2,
};

}  // namespace Runtime::Data::Buffs

ENGINE_ENUM_NAMES(Runtime::Data::Buffs::BuffReduceStyle, {Clear, "Clear"}, {MinusOne, "MinusOne"},
                  {Halve, "Halve"})
