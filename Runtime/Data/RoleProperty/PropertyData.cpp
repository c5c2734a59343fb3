/*
 * Converts a role property and its number to and from JSON.
 */
#include "Runtime/Data/RoleProperty/PropertyData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RoleProperty {

QUENDA_JSON_DEFINE(PropertyData, propertyEnum, value)
}  // namespace Runtime::Data::RoleProperty
