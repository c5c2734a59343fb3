/*
 * Generates a level record's JSON conversions; a field missing from the list is not carried.
 */
#include "Runtime/Data/LevelData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data {

QUENDA_JSON_DEFINE(LevelData, id, difficultyCorrectionProperty, difficultyCorrectionSkill, levelNodes, coinBase, coinPerLayer,
                   lossCoinPercent, videoCoin)
}  // namespace Runtime::Data
