#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Runtime::Data::RoleProperty {

// Growth of an enemy value with the layer. initLayer is carried with the record only.
struct AddValue {
    int initLayer = 1;
    int upgradeLayer = 0;
    int upgradeValue = 0;

    bool operator==(const AddValue&) const = default;
};

void to_json(nlohmann::ordered_json& json, const AddValue& value);
void from_json(const nlohmann::ordered_json& json, AddValue& value);

}  // namespace Runtime::Data::RoleProperty
