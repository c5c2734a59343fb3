#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Runtime/Data/LevelNode.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data {

// One level: the difficulty applied to its enemies and its nodes in the order they are played.
struct LevelData {
    ENGINE_TYPE_NAME("Runtime.Data", "LevelData")

    int id = 0;
    int difficultyCorrectionProperty = 0;
    int difficultyCorrectionSkill = 0;
    std::vector<LevelNode> levelNodes;

    bool operator==(const LevelData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LevelData& value);
void from_json(const nlohmann::ordered_json& json, LevelData& value);

}  // namespace Runtime::Data
