#pragma once
// Random-event vocabulary; no record field has this type.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::RandomEvent {

enum class RandomEventTypeEnum : int {
    None = 0,
    Hp = 1,
    MaxHp = 2,
    Atk = 3,
    Copper = 4,
    CopperAdd = 5,
};

}  // namespace Runtime::Data::RandomEvent

ENGINE_ENUM_NAMES(Runtime::Data::RandomEvent::RandomEventTypeEnum, {None, "None"}, {Hp, "Hp"},
                  {MaxHp, "MaxHp"}, {Atk, "Atk"}, {Copper, "Copper"}, {CopperAdd, "CopperAdd"})
