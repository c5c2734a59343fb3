#pragma once
// Trigger point of a battle skill.
#include "engine/core/EnumNames.h"

namespace Runtime::Data::Skills {

enum class ESkillTrigger : int {
    PreInjured = 0,
    Preparation = 1,
    End = 2,
    AftInjured = 3,
    PreCure = 4,
    AftCure = 5,
    BuffWork = 6,
    AftAtk = 7,
    // After the owner's own attack landed as a critical hit; the value is the damage it dealt.
    AftCrit = 8,
    // When a heal is more than the owner's missing life; the value is the part that found no
    // wound (all of it on a role at full life).
    OverCure = 9,
    // When a hit brings the owner's life from above half its maximum to half or below; the value
    // is that hit's damage. Healed above half again, the next such hit fires it again.
    HalfHp = 10,
};

}  // namespace Runtime::Data::Skills

ENGINE_ENUM_NAMES(Runtime::Data::Skills::ESkillTrigger, {PreInjured, "PreInjured"},
                  {Preparation, "Preparation"}, {End, "End"}, {AftInjured, "AftInjured"},
                  {PreCure, "PreCure"}, {AftCure, "AftCure"}, {BuffWork, "BuffWork"}, {AftAtk, "AftAtk"},
                  {AftCrit, "AftCrit"}, {OverCure, "OverCure"}, {HalfHp, "HalfHp"})
