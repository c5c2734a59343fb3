#pragma once
// The holder's step at which a buff works and decays. PreInjured buffs never work by steps.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Buffs {

enum class BuffStep : int {
    Preparation = 0,
    End = 1,
    PreInjured = 2,
};

}  // namespace Runtime::Data::Buffs

ENGINE_ENUM_NAMES(Runtime::Data::Buffs::BuffStep, {Preparation, "Preparation"}, {End, "End"},
                  {PreInjured, "PreInjured"})
