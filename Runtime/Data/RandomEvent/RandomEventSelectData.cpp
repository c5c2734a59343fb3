/*
 * Converts one event choice to and from JSON; the list elements go through EventData's own
 * conversion.
 */
#include "Runtime/Data/RandomEvent/RandomEventSelectData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::RandomEvent {

QUENDA_JSON_DEFINE(RandomEventSelectData, random, describe, winInfo, defeatInfo, rewardList, costList,
                   defeatList)
}  // namespace Runtime::Data::RandomEvent
