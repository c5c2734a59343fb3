#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Runtime/Data/TierRule.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data {

// One tier beyond the last level, opened by winning the last level on the tier below: the rule it
// adds to those of the tiers below, the line that tells it, and the reward of its runs as a
// percent of a tier-0 run's. Ids run 1..N.
struct TierData {
    ENGINE_TYPE_NAME("Runtime.Data", "TierData")

    int id = 0;
    TierRule rule{};
    int amount = 0;
    std::string describe;
    int rewardPercent = 100;

    bool operator==(const TierData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const TierData& value);
void from_json(const nlohmann::ordered_json& json, TierData& value);

}  // namespace Runtime::Data
