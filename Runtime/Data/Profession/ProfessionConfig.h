#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Runtime/Data/RoleProperty/PlayerPropertyBean.h"
#include "Runtime/Data/RoleProperty/PropertyData.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data::Profession {

// One profession (hero class): model, base role properties and the player properties a run starts with.
struct ProfessionConfig {
    ENGINE_TYPE_NAME("Runtime.Data.Profession", "ProfessionConfig")

    int id = 0;
    std::string professionName;
    std::string info;
    std::string modelKey;
    std::vector<RoleProperty::PropertyData> propertyConfigs;
    std::vector<RoleProperty::PlayerPropertyBean> beans;

    bool operator==(const ProfessionConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ProfessionConfig& value);
void from_json(const nlohmann::ordered_json& json, ProfessionConfig& value);

}  // namespace Runtime::Data::Profession
