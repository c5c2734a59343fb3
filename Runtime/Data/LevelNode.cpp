/*
 * Defines the JSON conversions of LevelNode, which LevelData needs for its list.
 */
#include "Runtime/Data/LevelNode.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data {

QUENDA_JSON_DEFINE(LevelNode, nodeType, nodeIds)
}  // namespace Runtime::Data
