/*
 * Picks a fixed Chinese label for a property by switch and appends the caller's suffix; the value
 * formatter turns a number into text to stand beside such a label. Nothing is stored between
 * calls.
 */
#include "Runtime/Utils/TranslateUtil.h"

namespace Runtime::Utils {

std::string TranslateUtil::Translate(Data::RolePropertyEnum property, const std::string& suffix) {
    using enum Data::RolePropertyEnum;
    switch (property) {
        case Hp:
            return "生命值" + suffix;
        case Atk:
            return "攻击力" + suffix;
        case CriticalStrikeRate:
            return "暴击率" + suffix;
        case HpRecover:
            return "生命恢复" + suffix;
        // Shares its label with default, so a value outside the enumeration still gets a text.
        case CriticalStrikeDamage:
        default:
            return "暴击伤害" + suffix;
    }
}

std::string TranslateUtil::Translate(Data::PlayerPropertyEnum property, const std::string& suffix) {
    using enum Data::PlayerPropertyEnum;
    switch (property) {
        case Copper:
            return "初始财富" + suffix;
        case CopperAdd:
            return "财富成长" + suffix;
        case HpAdd:
            return "生命成长" + suffix;
        case AtkAdd:
            return "攻击成长" + suffix;
        case SkillShow:
        default:
            return "技能展示数量" + suffix;
    }
}

std::string TranslateUtil::Value(Data::RolePropertyEnum property, int value) {
    const bool rate = property == Data::RolePropertyEnum::CriticalStrikeRate ||
                      property == Data::RolePropertyEnum::CriticalStrikeDamage;
    // The number is not scaled: 50 reads "50%" for CriticalStrikeRate and "50" for Atk.
    return std::to_string(value) + (rate ? "%" : "");
}

}  // namespace Runtime::Utils
