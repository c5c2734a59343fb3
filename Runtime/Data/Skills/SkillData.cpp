/*
 * Defines SkillData's JSON conversion from the listed fields; a new field must join the list to be
 * stored.
 */
#include "Runtime/Data/Skills/SkillData.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Skills {

QUENDA_JSON_DEFINE(SkillData, id, preId, rarity, priority, skillName, describe, skillType, eSkillTrigger,
                   probability, effectList, needBuffId, playerPropertyBeans, propertyDatas, enemyOnly)
}  // namespace Runtime::Data::Skills
