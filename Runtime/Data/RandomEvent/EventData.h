#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RandomEvent/EventTypeEnum.h"
#include "Runtime/Data/RoleProperty/PlayerPropertyBean.h"
#include "Runtime/Data/RolePropertyEnum.h"
#include "Runtime/Data/RoleTypeEnum.h"

namespace Runtime::Data::RandomEvent {

// One gain or cost of a random-event choice: where its amount comes from and what it changes.
struct EventData {
    EventTypeEnum dependType{};
    RoleProperty::PlayerPropertyBean playerDepend;
    RolePropertyEnum rolePropertyDepend{};
    RoleTypeEnum roleTypeEnumDepend{};
    int percent = 0;
    int valueDepend = 0;
    EventTypeEnum targetType{};
    PlayerPropertyEnum targetPlayer{};
    RolePropertyEnum targetRole{};
    RoleTypeEnum targetRoleType{};

    bool operator==(const EventData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const EventData& value);
void from_json(const nlohmann::ordered_json& json, EventData& value);

}  // namespace Runtime::Data::RandomEvent
