#pragma once
#include <nlohmann/json_fwd.hpp>

#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RolePropertyEnum.h"
#include "toolkit/Collections/OrderedMap.h"

namespace Runtime::Data::Profession {

// The upgrade levels a user has bought for one profession, kept in the user's saved data.
struct ProfessionUpgradeData {
    int id = 0;
    Quenda::Toolkit::OrderedMap<RolePropertyEnum, int> RoleAdditionalDic;
    Quenda::Toolkit::OrderedMap<PlayerPropertyEnum, int> PlayerAdditionalDic;

    bool operator==(const ProfessionUpgradeData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ProfessionUpgradeData& value);
void from_json(const nlohmann::ordered_json& json, ProfessionUpgradeData& value);

}  // namespace Runtime::Data::Profession
