#pragma once
// What happens at one node of a level.
#include "engine/core/EnumNames.h"

namespace Runtime::Data {

enum class LevelNodeType : int {
    Enemy = 0,
    Event = 1,
    RandomEnemy = 2,
    RandomEvent = 3,
};

}  // namespace Runtime::Data

ENGINE_ENUM_NAMES(Runtime::Data::LevelNodeType, {Enemy, "Enemy"}, {Event, "Event"},
                  {RandomEnemy, "RandomEnemy"}, {RandomEvent, "RandomEvent"})
