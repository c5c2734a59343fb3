/*
 * Maps hero and run properties to sprite names, the run properties partly by way of the hero
 * overload.
 */
#include "Runtime/Utils/IconUtil.h"

#include "engine/core/EnumNames.h"

namespace Runtime::Utils {

using Data::PlayerPropertyEnum;
using Data::RolePropertyEnum;

std::string IconUtil::PropertyIcon(RolePropertyEnum property) {
    return "Icon" + Engine::EnumToString(property);
}

// HpAdd gives the same name as RolePropertyEnum::Hp, and Copper and CopperAdd share one icon. A
// value without a case gives an empty string.
std::string IconUtil::PropertyIcon(PlayerPropertyEnum property) {
    switch (property) {
        case PlayerPropertyEnum::Copper:
        case PlayerPropertyEnum::CopperAdd:
            return "IconCopper";
        case PlayerPropertyEnum::HpAdd:
            return PropertyIcon(RolePropertyEnum::Hp);
        case PlayerPropertyEnum::AtkAdd:
            return PropertyIcon(RolePropertyEnum::Atk);
        case PlayerPropertyEnum::SkillShow:
            return "IconSkillShow";
    }
    return "";
}

}  // namespace Runtime::Utils
