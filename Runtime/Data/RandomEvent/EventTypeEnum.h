#pragma once
// Source or target kind of a random-event entry.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::RandomEvent {

enum class EventTypeEnum : int {
    Value = 0,
    Role = 1,
    Player = 2,
};

}  // namespace Runtime::Data::RandomEvent

ENGINE_ENUM_NAMES(Runtime::Data::RandomEvent::EventTypeEnum, {Value, "Value"}, {Role, "Role"},
                  {Player, "Player"})
