/*
 * Holds the trigger point and the chance that concrete triggers share, and the gate they pass
 * before they roll.
 */
#include "Runtime/Data/Skills/SkillTriggers/ATriggerNode.h"

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"

namespace Runtime::Data::Skills {

ATriggerNode::ATriggerNode(int probability, ESkillTrigger trigger)
    : Probability(probability),
      SkillTrigger(trigger),
      PlayerManager(&BattleLogic::Managers::BattlePlayerManager::Instance()) {}

bool ATriggerNode::IsSelfStep(ESkillTrigger trigger) const {
    if (trigger != SkillTrigger)
        return false;
    // With no turn manager, or outside a battle turn, a matching trigger point still counts as not
    // reached.
    auto* turns = BattleLogic::Managers::TurnManager::Current();
    return turns && turns->IsBattleTurn();
}

}  // namespace Runtime::Data::Skills
