#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Data/RoleProperty/AddValue.h"
#include "Runtime/Data/RoleProperty/PropertyData.h"

namespace Runtime::Data::RoleProperty {

// An enemy's property with its growth by layer.
struct PropertyEnemyData : PropertyData {
    AddValue config;

    bool operator==(const PropertyEnemyData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PropertyEnemyData& value);
void from_json(const nlohmann::ordered_json& json, PropertyEnemyData& value);

}  // namespace Runtime::Data::RoleProperty
