#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Runtime/Data/RoleProperty/PropertyEnemyData.h"
#include "Runtime/Data/Skills/SkillConfig.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data {

// One kind of enemy: base properties and skills, each with its growth by layer.
// The model is not part of the record; the role manager picks one when the enemy is built.
struct EnemyConfig {
    ENGINE_TYPE_NAME("Runtime.Data", "EnemyConfig")

    std::string enemyName;
    std::string info;
    int id = 0;
    std::vector<RoleProperty::PropertyEnemyData> propertyConfigs;
    std::vector<Skills::SkillConfig> skillConfigs;

    bool operator==(const EnemyConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const EnemyConfig& value);
void from_json(const nlohmann::ordered_json& json, EnemyConfig& value);

}  // namespace Runtime::Data
