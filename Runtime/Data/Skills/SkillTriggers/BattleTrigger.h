#pragma once
#include "Runtime/Data/Skills/SkillTriggers/ATriggerNode.h"

namespace Runtime::Data::Skills {

// Fires at its trigger point with its probability; the trigger value, buff and role play no part.
class BattleTrigger : public ATriggerNode {
  public:
    using ATriggerNode::ATriggerNode;

    bool TryWork(int triggerValue, ESkillTrigger skillTrigger, int buffId, BattleLogic::Roles::Role& role,
                 bool& hasSkill) override;
    void ResetBattle() override;
};

}  // namespace Runtime::Data::Skills
