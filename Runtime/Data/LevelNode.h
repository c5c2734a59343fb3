#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Runtime/Data/LevelNodeType.h"

namespace Runtime::Data {

// One node of a level: what happens and the candidate ids, one drawn each time it is played.
struct LevelNode {
    LevelNodeType nodeType{};
    std::vector<int> nodeIds;

    bool operator==(const LevelNode&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LevelNode& value);
void from_json(const nlohmann::ordered_json& json, LevelNode& value);

}  // namespace Runtime::Data
