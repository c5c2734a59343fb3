#pragma once
// The role a skill effect acts on: its owner or the opponent.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Skills {

enum class Target : int {
    Self = 0,
    Other = 1,
};

}  // namespace Runtime::Data::Skills

ENGINE_ENUM_NAMES(Runtime::Data::Skills::Target, {Self, "Self"}, {Other, "Other"})
