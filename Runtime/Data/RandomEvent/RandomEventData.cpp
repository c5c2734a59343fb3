/*
 * Converts a random event to and from JSON, its list of choices nested inside.
 */
#include "Runtime/Data/RandomEvent/RandomEventData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RandomEvent {

QUENDA_JSON_DEFINE(RandomEventData, eventId, eventName, eventDescribe, selectsData)
}  // namespace Runtime::Data::RandomEvent
