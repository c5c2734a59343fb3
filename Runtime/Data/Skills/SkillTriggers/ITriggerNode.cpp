/*
 * Turns a skill record into the trigger that decides when it fires; the caller owns the result.
 */
#include "Runtime/Data/Skills/SkillTriggers/ITriggerNode.h"

#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Data/Skills/SkillTriggers/BuffBattleTrigger.h"

namespace Runtime::Data::Skills {

std::unique_ptr<ITriggerNode> ITriggerNode::CreateTriggerNode(const SkillData& skillData) {
    // needBuffId is read for BuffWork records alone and is dropped for the rest.
    if (skillData.eSkillTrigger == ESkillTrigger::BuffWork)
        return std::make_unique<BuffBattleTrigger>(skillData.probability, skillData.needBuffId);
    return std::make_unique<BattleTrigger>(skillData.probability, skillData.eSkillTrigger);
}

}  // namespace Runtime::Data::Skills
