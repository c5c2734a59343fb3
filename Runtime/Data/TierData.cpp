/*
 * Defines TierData's JSON conversion; only the fields listed are stored.
 */
#include "Runtime/Data/TierData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data {

QUENDA_JSON_DEFINE(TierData, id, rule, amount, describe, rewardPercent)
}  // namespace Runtime::Data
