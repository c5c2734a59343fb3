/*
 * Keeps the copper counter on screen and offers more copper in exchange for an ad. An
 * UpdateRoleInfo message makes the counter read the amount afresh from the player manager, so code
 * that changes copper has to send that message before the number moves. A press leads through a
 * confirmation tip to the ad interface, and the reward callback handed over there adds the copper
 * and sends the same message, which brings the counter up to date.
 */
#include "Runtime/WindowLogic/BattleWindowPart/ItemsInfo.h"

#include "Runtime/WindowLogic/Base/TooltipText.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"

#include <string>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/GameLogic/Managers/PayManager.h"
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/ComponentExtension.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::ItemsInfo)
ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::ItemsInfo::ItemInfo)

namespace Runtime::WindowLogic::BattleWindowPart {

using BattleLogic::Managers::BattleManager;
using BattleLogic::Managers::BattlePlayerManager;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::ComponentExtension;
using Quenda::Toolkit::Extensions::TransformExtensions;
using BattleUIType = UIEventDefine::InBattleUI::BattleUIType;

void ItemsInfo::ItemInfo::OnCreate() {
    amountTxt = Engine::Ref<Engine::Text>(GetSceneObject().GetComponentInChildren<Engine::Text>(true));
}

// The message is only a signal: the amount comes from the player manager, not from the payload.
// CommonUiShow carries other kinds of UI news too, so those are dropped first.
void ItemsInfo::ItemInfo::OnChange(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    if (m.BattleUIType != BattleUIType::UpdateRoleInfo || !amountTxt)
        return;
    amountTxt->SetText(
        std::to_string(BattlePlayerManager::Instance().GetProperty(Data::PlayerPropertyEnum::Copper, 0)));
}

void ItemsInfo::OnCreate() {
    // Without a counter there is nothing to press, update or explain, so the click, both
    // subscriptions and the tooltip are skipped together.
    copper = Engine::Ref<ItemInfo>(TransformExtensions::FindAdd<ItemInfo>(GetTransform(), "Coin"));
    if (!copper)
        return;
    Engine::Ref<ItemsInfo> self(this);
    ComponentExtension::GetOrAddComponent<Base::CButton>(*copper).OnClick().Add([self] {
        if (self)
            self->ShowAddAddCoin();
    });
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*copper, &ItemInfo::OnChange);
    // Drawn above the dialogs so the offer can be pressed under the pause; once the run is over
    // its copper counts for nothing, and the summary's panels lie where the counter is.
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::SummaryDialogShow>(
            *this, 1, [this](const UIEventDefine::InBattleUI::SummaryDialogShow&) {
                GetSceneObject().SetActive(false);
            });
    Base::TooltipSource::Attach(copper->GetSceneObject(), [] {
        // Evaluated when the tooltip asks for its text, so it shows the copper held then; with no
        // player manager it reports 0.
        const auto* player = BattlePlayerManager::Current();
        return Base::TooltipText::Copper(player ? player->GetProperty(Data::PlayerPropertyEnum::Copper, 0)
                                                 : 0);
    });
}

void ItemsInfo::ShowAddAddCoin() {
    // The offer is open only while the battle stands still; during play the press ends in a short
    // hint.
    if (BattleManager::Instance().IsPlaying()) {
        Utils::TipUtil::TipShort("只能在暂停时获取财富!");
        return;
    }
    Utils::TipProperty tip;
    tip.Title = "获取财富";
    tip.Info = "是否观看广告获取" + std::to_string(GameLogic::Managers::PayManager::GetAdCopper()) + "财富";
    tip.ConfirmInfo = "是";
    tip.BackInfo = "否";
    tip.ConfirmAction = [] {
        auto reward = [] {
            // The property changes before the message goes out, because OnChange reads the stored
            // amount; the other order could leave the old total on screen.
            BattlePlayerManager::Instance().AddPlayerProperty(Data::PlayerPropertyEnum::Copper,
                                                              GameLogic::Managers::PayManager::GetAdCopper());
            UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::UpdateRoleInfo);
        };
        GameLogic::ThirdInterface::IAdInterface::ShowAdOrReward(std::move(reward));
    };
    Utils::TipUtil::Tip(tip);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
