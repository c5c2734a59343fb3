#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Data/RolePropertyEnum.h"

namespace Runtime::Data::RoleProperty {

// One role property value: a base value, an increment or a cost, by the list holding it.
struct PropertyData {
    RolePropertyEnum propertyEnum{};
    int value = 0;

    bool operator==(const PropertyData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PropertyData& value);
void from_json(const nlohmann::ordered_json& json, PropertyData& value);

}  // namespace Runtime::Data::RoleProperty
