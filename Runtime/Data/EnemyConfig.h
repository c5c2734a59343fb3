#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Runtime/Data/RoleProperty/PropertyEnemyData.h"
#include "Runtime/Data/Skills/SkillConfig.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data {

// One kind of enemy: base properties and skills, each with its growth by layer, and the model
// that draws it. Without a model the role manager draws one at random when the enemy is built.
struct EnemyConfig {
    ENGINE_TYPE_NAME("Runtime.Data", "EnemyConfig")

    std::string enemyName;
    std::string info;
    int id = 0;
    std::string modelKey;  // address of a model template ("Unit013"), or empty
    std::vector<RoleProperty::PropertyEnemyData> propertyConfigs;
    std::vector<Skills::SkillConfig> skillConfigs;

    bool operator==(const EnemyConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const EnemyConfig& value);
void from_json(const nlohmann::ordered_json& json, EnemyConfig& value);

}  // namespace Runtime::Data
