/*
 * Builds the texts of event entries by joining an amount with the word for the property it
 * touches. Change and Terms each format the amount and take the word from Target, so a property
 * reads the same in a price and in a result. Nothing is kept between calls.
 */
#include "Runtime/Utils/EventText.h"

#include "Runtime/Utils/TranslateUtil.h"

namespace Runtime::Utils {

using Data::PlayerPropertyEnum;
using Data::RandomEvent::EventData;
using Data::RandomEvent::EventTypeEnum;

std::string EventText::Target(const EventData& entry) {
    if (entry.targetType == EventTypeEnum::Player)
        // The run's copper has one word everywhere.
        return entry.targetPlayer == PlayerPropertyEnum::Copper
                   ? "铜币"
                   : TranslateUtil::Translate(entry.targetPlayer, "");
    // Translate gets the property without its role type, so the Origin form of Hp needs its own
    // word here.
    if (entry.targetRoleType == Data::RoleTypeEnum::Origin && entry.targetRole == Data::RolePropertyEnum::Hp)
        return "生命上限";
    return TranslateUtil::Translate(entry.targetRole, "");
}

std::string EventText::Change(const EventData& entry, int delta) {
    // The amount is made positive because the sign goes in front: -30 copper becomes "30", then
    // "-30 铜币". Zero reads as "+0".
    const std::string amount = entry.targetType == EventTypeEnum::Role
                                   ? TranslateUtil::Value(entry.targetRole, delta < 0 ? -delta : delta)
                                   : std::to_string(delta < 0 ? -delta : delta);
    return (delta < 0 ? "-" : "+") + amount + " " + Target(entry);
}

std::string EventText::Terms(const Data::RandomEvent::RandomEventSelectData& choice, bool payable) {
    std::vector<std::string> parts;
    if (!payable)
        parts.emplace_back("条件不足");
    std::string costs;
    for (const EventData& cost : choice.costList) {
        const int amount = cost.GetWorkValue();
        const std::string shown = cost.targetType == EventTypeEnum::Role
                                      ? TranslateUtil::Value(cost.targetRole, amount)
                                      : std::to_string(amount);
        costs += (costs.empty() ? "消耗 " : "、") + shown + " " + Target(cost);
    }
    if (!costs.empty())
        parts.push_back(costs);
    // Odds appear only with a reward to win: 60 adds "成功率 60%", 100 adds nothing, and -5 is shown
    // as 0%.
    if (choice.random < 100 && !choice.rewardList.empty())
        parts.push_back("成功率 " + std::to_string(choice.random < 0 ? 0 : choice.random) + "%");
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : "  ") + part;
    return text;
}

}  // namespace Runtime::Utils
