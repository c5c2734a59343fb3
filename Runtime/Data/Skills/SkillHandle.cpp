/*
 * Ties a skill's trigger to its effects. InitData builds the trigger node and one effect node per
 * listed effect; TryWork asks the trigger, runs the effects if it agrees and then shows the
 * skill's name at the role. Until InitData has run, TryWork does nothing.
 */
#include "Runtime/Data/Skills/SkillHandle.h"

#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "engine/scene/SceneObject.h"

namespace Runtime::Data::Skills {

void SkillHandle::InitData(const SkillData& skillData, int level) {
    triggerNode = ITriggerNode::CreateTriggerNode(skillData);
    // Lets a repeated InitData replace the effects instead of adding to them.
    skillEffectNode.clear();
    skillName = skillData.skillName;
    for (const SkillEffect& effect : skillData.effectList) {
        SkillEffectNode& node = skillEffectNode.emplace_back(skillName, effect);
        // A new node already stands at level 1, so level 3 takes two upgrades and level 1 or below
        // none.
        for (int i = 1; i < level; ++i) node.Upgrade(effect);
    }
}

void SkillHandle::TryWork(int triggerValue, ESkillTrigger skillTrigger, BattleLogic::Roles::Role& role,
                          int buffId, bool& hasSkill) {
    if (!triggerNode || !triggerNode->TryWork(triggerValue, skillTrigger, buffId, role, hasSkill))
        return;
    // Work stands left of || below because a true left side would skip the call.
    bool worked = false;
    // Every effect runs, whatever the earlier ones gave.
    for (SkillEffectNode& node : skillEffectNode) worked = node.Work(triggerValue, role) || worked;
    if (!worked)
        return;
    // The effects have already been applied here; a missing manager or model only skips the
    // display.
    auto* effects = BattleLogic::Managers::EffectManager::Current();
    Engine::SceneObject* model = role.GetSceneObject();
    if (effects && model)
        effects->ShowSkill(model->GetTransform(), ColoredName(skillName));
}

// SkillEffectNode uses this too, so hurt and cure calls receive the same coloured name.
std::string SkillHandle::ColoredName(const std::string& skillName) {
    return "<color=#9EA8FF>" + skillName + "</color>";
}

}  // namespace Runtime::Data::Skills
