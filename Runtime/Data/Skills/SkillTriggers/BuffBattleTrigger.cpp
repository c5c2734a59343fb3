/*
 * Fixes the trigger point to BuffWork and leaves matching and rolling to BattleTrigger.
 */
#include "Runtime/Data/Skills/SkillTriggers/BuffBattleTrigger.h"

namespace Runtime::Data::Skills {

BuffBattleTrigger::BuffBattleTrigger(int probability, int buffId)
    : BattleTrigger(probability, ESkillTrigger::BuffWork), buffId(buffId) {}

}  // namespace Runtime::Data::Skills
