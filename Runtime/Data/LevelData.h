#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Runtime/Data/LevelNode.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data {

// One level: the difficulty applied to its enemies, its nodes in the order they are played, and
// what it pays: a run ends with coinBase plus coinPerLayer for each node passed (a lost run gets
// lossCoinPercent of the nodes' part), and a home video pays videoCoin once this level is open.
struct LevelData {
    ENGINE_TYPE_NAME("Runtime.Data", "LevelData")

    int id = 0;
    int difficultyCorrectionProperty = 0;
    int difficultyCorrectionSkill = 0;
    std::vector<LevelNode> levelNodes;
    int coinBase = 0;
    int coinPerLayer = 0;
    int lossCoinPercent = 0;
    int videoCoin = 0;

    bool operator==(const LevelData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const LevelData& value);
void from_json(const nlohmann::ordered_json& json, LevelData& value);

}  // namespace Runtime::Data
