#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Data/RoleProperty/AddValue.h"

namespace Runtime::Data::Skills {

// One skill of an enemy with the growth of its level by layer.
struct SkillConfig {
    int skillId = 0;
    RoleProperty::AddValue config;

    bool operator==(const SkillConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const SkillConfig& value);
void from_json(const nlohmann::ordered_json& json, SkillConfig& value);

}  // namespace Runtime::Data::Skills
