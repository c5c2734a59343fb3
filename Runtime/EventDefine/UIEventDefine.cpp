/*
 * Builds the window messages and hands them to the shared TypeEventSystem. The operations fill a
 * local message object and trigger it with its own class as the template argument, which selects
 * the message type. Nothing is kept here between calls, and values go out as given, without range
 * or null checks.
 */
#include "Runtime/EventDefine/UIEventDefine.h"

#include <utility>

#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::EventDefine {

using Quenda::Toolkit::EventUtils::TypeEventSystem;

void UIEventDefine::SettingDialogShow::SendEventMessage() {
    TypeEventSystem::Instance().TriggerEvent<SettingDialogShow>(SettingDialogShow{});
}

void UIEventDefine::CoinChanged::SendEventMessage(int coin) {
    CoinChanged message;
    message.Coin = coin;
    TypeEventSystem::Instance().TriggerEvent<CoinChanged>(message);
}

void UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
    UIEventDefine::InBattleUI::BattleUIType battleUIType, std::any ob) {
    CommonUiShow message;
    message.BattleUIType = battleUIType;
    // ob was taken by value, so moving it spares a second copy of the payload; it must not be read
    // afterwards.
    message.Ob = std::move(ob);
    TypeEventSystem::Instance().TriggerEvent<CommonUiShow>(message);
}

void UIEventDefine::InBattleUI::UpdateBuff::SendEventMessage(Engine::Ref<BattleLogic::Roles::Role> role,
                                                             const BuffMap& dictionary) {
    UpdateBuff message;
    // The map is copied, but its values are shared_ptr, so the message refers to the same
    // BuffLoader objects as the sender's map.
    message.Dictionary = dictionary;
    message.Role = role;
    TypeEventSystem::Instance().TriggerEvent<UpdateBuff>(message);
}

void UIEventDefine::InBattleUI::UpdateTurnAmount::SendEventMessage(int amount) {
    UpdateTurnAmount message;
    message.Amount = amount;
    TypeEventSystem::Instance().TriggerEvent<UpdateTurnAmount>(message);
}

void UIEventDefine::InBattleUI::SummaryDialogShow::SendEventMessage(int coin,
                                                                    SummaryTypeEnum summaryTypeEnum) {
    SummaryDialogShow message;
    message.CoinReward = coin;
    message.SummaryType = summaryTypeEnum;
    TypeEventSystem::Instance().TriggerEvent<SummaryDialogShow>(message);
}

}  // namespace Runtime::EventDefine
