/*
 * Converts a list of integers and its growth settings to and from JSON.
 */
#include "Runtime/Data/Skills/RandomSkillData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Skills {

QUENDA_JSON_DEFINE(RandomSkillData, randomId, config)
}  // namespace Runtime::Data::Skills
