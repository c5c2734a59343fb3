/*
 * Converts an enemy property to and from JSON, naming the inherited fields beside its own.
 */
#include "Runtime/Data/RoleProperty/PropertyEnemyData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RoleProperty {

QUENDA_JSON_DEFINE(PropertyEnemyData, propertyEnum, value, config)
}  // namespace Runtime::Data::RoleProperty
