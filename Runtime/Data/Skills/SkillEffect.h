#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Data/Skills/SkillValueTarget.h"
#include "Runtime/Data/Skills/SkillValueType.h"
#include "Runtime/Data/Skills/Target.h"

namespace Runtime::Data::Skills {

// One effect of a battle skill. value is the amount at level 1; every further level adds it once more.
struct SkillEffect {
    SkillValueTarget skillValueTarget{};
    Target target{};
    SkillValueType skillValueType{};
    int buffId = 0;
    int value = 0;

    bool operator==(const SkillEffect&) const = default;
};

void to_json(nlohmann::ordered_json& json, const SkillEffect& value);
void from_json(const nlohmann::ordered_json& json, SkillEffect& value);

}  // namespace Runtime::Data::Skills
