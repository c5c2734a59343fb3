/*
 * Converts an enemy's skill and its level growth to and from JSON.
 */
#include "Runtime/Data/Skills/SkillConfig.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Skills {

QUENDA_JSON_DEFINE(SkillConfig, skillId, config)
}  // namespace Runtime::Data::Skills
