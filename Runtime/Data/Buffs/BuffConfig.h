/*
 * Describes a buff as plain data that can be compared and converted to and from JSON; BuffLoader
 * copies it and reads its rules from there.
 */
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Runtime/Data/Buffs/BuffEffect.h"
#include "Runtime/Data/Buffs/BuffReduceStyle.h"
#include "Runtime/Data/Buffs/BuffStep.h"
#include "Runtime/Data/Buffs/BuffType.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data::Buffs {

// One buff definition. effectValue is the amount per layer: healed, dealt or absorbed.
struct BuffConfig {
    ENGINE_TYPE_NAME("Runtime.Data.Buffs", "BuffConfig")

    int id = 0;
    std::string buffName;
    std::string buffInfo;
    // Empty braces give each enum its zero value, so a default record is a Debuff that cures at
    // Preparation and then clears.
    BuffType buffType{};
    BuffReduceStyle reduceStyle{};
    BuffStep reduceStep{};
    BuffEffect buffEffect{};
    bool stackableEffect = false;
    // A shield with 0 here absorbs nothing and loses its layers when hit.
    int effectValue = 0;

    bool operator==(const BuffConfig&) const = default;
};

void to_json(nlohmann::ordered_json& json, const BuffConfig& value);
void from_json(const nlohmann::ordered_json& json, BuffConfig& value);

}  // namespace Runtime::Data::Buffs
