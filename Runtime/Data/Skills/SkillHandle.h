#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "Runtime/Data/Skills/SkillEffectNode.h"
#include "Runtime/Data/Skills/SkillTriggers/ITriggerNode.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::Data::Skills {

struct SkillData;

// A learned battle skill during one fight: its trigger and its effects scaled to the level it
// was learned to. Pooled by the skill manager; InitData rebuilds it completely.
class SkillHandle {
  public:
    void InitData(const SkillData& skillData, int level);
    void TryWork(int triggerValue, ESkillTrigger skillTrigger, BattleLogic::Roles::Role& role, int buffId,
                 bool& hasSkill);

    // The skill name as the floating label and the damage records show it.
    static std::string ColoredName(const std::string& skillName);

    const std::string& SkillName() const { return skillName; }
    const std::vector<SkillEffectNode>& EffectNodes() const { return skillEffectNode; }
    const ITriggerNode* TriggerNode() const { return triggerNode.get(); }

  private:
    std::vector<SkillEffectNode> skillEffectNode;
    std::unique_ptr<ITriggerNode> triggerNode;
    std::string skillName;
};

}  // namespace Runtime::Data::Skills
