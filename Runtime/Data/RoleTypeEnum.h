#pragma once
// Which of a role's two property maps is meant.
#include "engine/core/EnumNames.h"

namespace Runtime::Data {

enum class RoleTypeEnum : int {
    Current = 0,
    Origin = 1,
};

}  // namespace Runtime::Data

ENGINE_ENUM_NAMES(Runtime::Data::RoleTypeEnum, {Current, "Current"}, {Origin, "Origin"})
