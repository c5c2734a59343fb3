/*
 * Converts one skill effect to and from JSON, its numbers still at level 1.
 */
#include "Runtime/Data/Skills/SkillEffect.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Skills {

QUENDA_JSON_DEFINE(SkillEffect, skillValueTarget, target, skillValueType, buffId, value)
}  // namespace Runtime::Data::Skills
