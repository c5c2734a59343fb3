#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Runtime/Data/RoleProperty/AddValue.h"

namespace Runtime::Data::Skills {

// Declared beside SkillConfig for authoring tools; no record holds one.
struct RandomSkillData {
    std::vector<int> randomId;
    RoleProperty::AddValue config;

    bool operator==(const RandomSkillData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const RandomSkillData& value);
void from_json(const nlohmann::ordered_json& json, RandomSkillData& value);

}  // namespace Runtime::Data::Skills
