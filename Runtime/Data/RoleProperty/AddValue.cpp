/*
 * Converts the three numbers of a layer growth to and from JSON.
 */
#include "Runtime/Data/RoleProperty/AddValue.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RoleProperty {

QUENDA_JSON_DEFINE(AddValue, initLayer, upgradeLayer, upgradeValue)
}  // namespace Runtime::Data::RoleProperty
