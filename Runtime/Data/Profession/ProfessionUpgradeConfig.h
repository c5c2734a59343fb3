#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RoleProperty/PlayerPropertyBean.h"
#include "Runtime/Data/RoleProperty/PropertyData.h"
#include "Runtime/Data/RolePropertyEnum.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data::Profession {

// What one bought upgrade level of a profession's property adds, and the base cost of its levels.
// The lookups give the single entry for a property, or nullptr when the table does not list it;
// a table listing a property twice is a data error and the lookup throws InvalidOperationError.
// The pointers stay valid while the config is alive and its lists unchanged.
struct ProfessionUpgradeConfig {
    ENGINE_TYPE_NAME("Runtime.Data.Profession", "ProfessionUpgradeConfig")

    int id = 0;
    std::vector<RoleProperty::PropertyData> roleProperties;
    std::vector<RoleProperty::PropertyData> rolePropertiesCost;
    std::vector<RoleProperty::PlayerPropertyBean> playerProperties;
    std::vector<RoleProperty::PlayerPropertyBean> playerPropertiesCost;

    const RoleProperty::PropertyData* GetProperty(RolePropertyEnum e) const;
    const RoleProperty::PropertyData* GetPropertyCost(RolePropertyEnum e) const;
    const RoleProperty::PlayerPropertyBean* GetPlayerProperty(PlayerPropertyEnum e) const;
    const RoleProperty::PlayerPropertyBean* GetPlayerPropertyCost(PlayerPropertyEnum e) const;

    bool operator==(const ProfessionUpgradeConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ProfessionUpgradeConfig& value);
void from_json(const nlohmann::ordered_json& json, ProfessionUpgradeConfig& value);

}  // namespace Runtime::Data::Profession
