#pragma once
// Random-event vocabulary; no record field has this type.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::RandomEvent {

enum class EventValueType : int {
    Fix = 0,
    Percent = 1,
};

}  // namespace Runtime::Data::RandomEvent

ENGINE_ENUM_NAMES(Runtime::Data::RandomEvent::EventValueType, {Fix, "Fix"}, {Percent, "Percent"})
