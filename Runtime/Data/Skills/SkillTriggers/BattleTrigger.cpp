/*
 * Rolls the node's chance once the base class has accepted the trigger point.
 */
#include "Runtime/Data/Skills/SkillTriggers/BattleTrigger.h"

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"

namespace Runtime::Data::Skills {

bool BattleTrigger::TryWork(int, ESkillTrigger skillTrigger, int, BattleLogic::Roles::Role&, bool& hasSkill) {
    if (!IsSelfStep(skillTrigger))
        return false;
    const bool fired = BattleLogic::Managers::BattlePlayerManager::IsTrigger(Probability);
    // Assigned rather than or-ed, so a failed roll overwrites a true the caller passed in.
    hasSkill = fired;
    return fired;
}

void BattleTrigger::ResetBattle() {
    Current = 0;
    Times = 0;
}

}  // namespace Runtime::Data::Skills
