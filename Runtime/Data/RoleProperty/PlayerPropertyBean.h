#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Data/PlayerPropertyEnum.h"

namespace Runtime::Data::RoleProperty {

// One player property value: a value, increment, cost or percent, by the record holding it.
struct PlayerPropertyBean {
    PlayerPropertyEnum playerProperty{};
    int value = 0;

    bool operator==(const PlayerPropertyBean&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PlayerPropertyBean& value);
void from_json(const nlohmann::ordered_json& json, PlayerPropertyBean& value);

}  // namespace Runtime::Data::RoleProperty
