#pragma once
#include "Runtime/Data/Skills/SkillTriggers/ITriggerNode.h"
#include "engine/core/Ref.h"

namespace Runtime::BattleLogic::Managers {
class BattlePlayerManager;
}

namespace Runtime::Data::Skills {

// A trigger with its trigger point and percent chance, live only while a fight's turns run.
class ATriggerNode : public ITriggerNode {
  public:
    ATriggerNode(int probability, ESkillTrigger trigger);

    int Probability = 0;
    ESkillTrigger SkillTrigger{};
    // Kept with the node for tooling; no rule reads or advances them.
    int Current = 0;
    int Times = 0;
    Engine::Ref<BattleLogic::Managers::BattlePlayerManager> PlayerManager;

  protected:
    // The node's own trigger point, reached while a fight is running.
    bool IsSelfStep(ESkillTrigger trigger) const;
};

}  // namespace Runtime::Data::Skills
