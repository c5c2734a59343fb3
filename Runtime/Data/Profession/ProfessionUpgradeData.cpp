/*
 * Converts one profession's bought levels to and from JSON, both property maps included.
 */
#include "Runtime/Data/Profession/ProfessionUpgradeData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Profession {

QUENDA_JSON_DEFINE(ProfessionUpgradeData, id, RoleAdditionalDic, PlayerAdditionalDic)
}  // namespace Runtime::Data::Profession
