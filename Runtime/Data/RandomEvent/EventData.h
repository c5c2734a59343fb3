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

    // The entry's amount: a percent of a hero or run property, or the fixed value.
    int GetWorkValue() const;
    // Applies the amount to the target; a cost applies it negated.
    void Work(bool isCost) const;

    bool operator==(const EventData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const EventData& value);
void from_json(const nlohmann::ordered_json& json, EventData& value);

}  // namespace Runtime::Data::RandomEvent
