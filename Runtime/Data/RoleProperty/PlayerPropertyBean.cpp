/*
 * Converts a player property and its number to and from JSON.
 */
#include "Runtime/Data/RoleProperty/PlayerPropertyBean.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RoleProperty {

QUENDA_JSON_DEFINE(PlayerPropertyBean, playerProperty, value)
}  // namespace Runtime::Data::RoleProperty
