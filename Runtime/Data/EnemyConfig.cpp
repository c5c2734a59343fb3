/*
 * Generates an enemy record's JSON conversions from one list of members.
 */
#include "Runtime/Data/EnemyConfig.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data {

QUENDA_JSON_DEFINE(EnemyConfig, enemyName, info, id, modelKey, propertyConfigs, skillConfigs)
}  // namespace Runtime::Data
