#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Runtime/Data/RoleProperty/PlayerPropertyBean.h"
#include "Runtime/Data/RoleProperty/PropertyData.h"
#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "Runtime/Data/Skills/SkillEffect.h"
#include "Runtime/Data/Skills/SkillRarity.h"
#include "Runtime/Data/Skills/SkillType.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data::Skills {

// One skill. Ids run 1..N; the shop draws its offers among the skills that are not an enemy's own.
// preId and priority are carried with the record only.
struct SkillData {
    ENGINE_TYPE_NAME("Runtime.Data.Skills", "SkillData")

    int id = 0;
    int preId = 0;
    SkillRarity rarity{};
    int priority = 5;
    std::string skillName;
    std::string describe;
    SkillType skillType{};
    ESkillTrigger eSkillTrigger{};
    int probability = 0;
    std::vector<SkillEffect> effectList;
    int needBuffId = 0;
    std::vector<RoleProperty::PlayerPropertyBean> playerPropertyBeans;
    std::vector<RoleProperty::PropertyData> propertyDatas;
    // An enemy's own skill: never offered in the shop, never held by the hero.
    bool enemyOnly = false;

    bool operator==(const SkillData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const SkillData& value);
void from_json(const nlohmann::ordered_json& json, SkillData& value);

}  // namespace Runtime::Data::Skills
