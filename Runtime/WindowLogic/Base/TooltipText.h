#pragma once
#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RolePropertyEnum.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Data/TierRules.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"

namespace Runtime::WindowLogic::Base {

// The Chinese contents of the tooltips: a skill with its generated description and level, a buff
// with its layers and how it decays, a property, the copper counter, a level and a tier.
class TooltipText {
  public:
    using Content = TooltipContent;

    // `level` 0: not learned yet.
    static Content Skill(const Data::Skills::SkillData& skill, int level);
    // One line for each word of the skill's text that counts something at the moment it works
    // (critical hits, overflow, debuff and shield layers, copper held); empty for the others.
    static std::string Terms(const Data::Skills::SkillData& skill);
    static Content Buff(const Data::Buffs::BuffConfig& buff, int layers);
    // How a buff loses its layers, made from its step and reduce style.
    static std::string Decay(const Data::Buffs::BuffConfig& buff);
    static Content Property(Data::RolePropertyEnum property, int current, int origin);
    static Content Property(Data::PlayerPropertyEnum property, int value);
    static Content Copper(int copper);
    static Content Level(const Data::LevelData& level);
    // Every rule of the tier, one line each, and what its runs pay.
    static Content Tier(const Data::TierRules& rules);
};

}  // namespace Runtime::WindowLogic::Base
