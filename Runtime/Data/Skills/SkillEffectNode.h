#pragma once
#include <optional>
#include <string>

#include "Runtime/Data/Buffs/BuffEffect.h"
#include "Runtime/Data/Buffs/BuffType.h"

#include "Runtime/Data/Skills/SkillEffect.h"
#include "engine/core/Ref.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::Data::Skills {

// One effect of a skill handle, with its own copy of the effect so upgrades leave the loaded
// record alone.
class SkillEffectNode {
  public:
    SkillEffectNode(std::string skillName, const SkillEffect& effect);

    // Adds effect.value once more: the skill's own effect at level L gives L times its value.
    void Upgrade(const SkillEffect& effect);
    // Applies the effect for its owner role; true when the amount was positive.
    bool Work(int triggerValue, BattleLogic::Roles::Role& role);

    int GetValue() const;
    Engine::Ref<BattleLogic::Roles::Role> GetTargetRole(BattleLogic::Roles::Role& role) const;
    void EffectRole(int value);
    void HpChange(int value);
    void AddBuff(int value);
    // Takes value hit points from the target and heals the owner by what it really lost.
    void Drain(int value);

    // The layers of the role's buffs of a type, and of an effect when one is given.
    static int BuffLayers(const BattleLogic::Roles::Role& role, Buffs::BuffType type,
                          std::optional<Buffs::BuffEffect> effect);

    const SkillEffect& Effect() const { return skillEffect; }
    const std::string& SkillName() const { return skillName; }

  private:
    Engine::Ref<BattleLogic::Roles::Role> self;
    Engine::Ref<BattleLogic::Roles::Role> target;
    SkillEffect skillEffect;
    std::string skillName;
    int triggerValue = 0;
};

}  // namespace Runtime::Data::Skills
