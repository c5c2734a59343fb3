#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Runtime/Data/RandomEvent/EventData.h"

namespace Runtime::Data::RandomEvent {

// One choice of a random event. random is the reward chance against a roll of 1..100.
// defeatList is carried with the record only.
struct RandomEventSelectData {
    int random = 100;
    std::string describe;
    std::string winInfo;
    std::string defeatInfo;
    std::vector<EventData> rewardList;
    std::vector<EventData> costList;
    std::vector<EventData> defeatList;

    bool operator==(const RandomEventSelectData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const RandomEventSelectData& value);
void from_json(const nlohmann::ordered_json& json, RandomEventSelectData& value);

}  // namespace Runtime::Data::RandomEvent
