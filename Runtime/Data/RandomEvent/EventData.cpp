#include "Runtime/Data/RandomEvent/EventData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RandomEvent {

QUENDA_JSON_DEFINE(EventData, dependType, playerDepend, rolePropertyDepend, roleTypeEnumDepend, percent,
                   valueDepend, targetType, targetPlayer, targetRole, targetRoleType)
}  // namespace Runtime::Data::RandomEvent
