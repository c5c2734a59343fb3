#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Runtime/Data/RandomEvent/RandomEventSelectData.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data::RandomEvent {

// One random event: its dialog title and text and the choices offered.
struct RandomEventData {
    ENGINE_TYPE_NAME("Runtime.Data.RandomEvent", "RandomEventData")

    int eventId = 0;
    std::string eventName;
    std::string eventDescribe;
    std::vector<RandomEventSelectData> selectsData;

    bool operator==(const RandomEventData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const RandomEventData& value);
void from_json(const nlohmann::ordered_json& json, RandomEventData& value);

}  // namespace Runtime::Data::RandomEvent
