#pragma once
#include <memory>

#include "Runtime/Data/Skills/ESkillTrigger.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::Data::Skills {

struct SkillData;

// Decides whether a skill fires at a trigger point.
class ITriggerNode {
  public:
    virtual ~ITriggerNode() = default;

    // Sets hasSkill to the roll when the trigger point is the node's own; leaves it otherwise.
    virtual bool TryWork(int triggerValue, ESkillTrigger skillTrigger, int buffId,
                         BattleLogic::Roles::Role& role, bool& hasSkill) = 0;
    virtual void ResetBattle() = 0;

    static std::unique_ptr<ITriggerNode> CreateTriggerNode(const SkillData& skillData);
};

}  // namespace Runtime::Data::Skills
