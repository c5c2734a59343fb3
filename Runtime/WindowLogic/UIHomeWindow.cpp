/*
 * Each press on the home screen ends in one of three ways: a dialog is shown, an event is sent, or
 * a tip is raised whose callbacks carry the rest of the action. The coin label is filled once from
 * UserManager during creation and then follows CoinChanged events, so code that changes the total
 * never touches this window. Dialogs and label are held as Refs that may be empty when the
 * template or an asset lacks them, and each handler tests its Ref before use.
 */
#include "Runtime/WindowLogic/UIHomeWindow.h"

#include <string>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/PayManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/HomeWindowPart/HistoryDialog.h"
#include "Runtime/WindowLogic/HomeWindowPart/LevelInfo.h"
#include "Runtime/WindowLogic/HomeWindowPart/TierInfo.h"
#include "Runtime/WindowLogic/HomeWindowPart/RoleDialog.h"
#include "Runtime/WindowLogic/HomeWindowPart/SettingDialog.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::UIHomeWindow)

namespace Runtime::WindowLogic {

using Base::CButton;
using EventDefine::SceneEventDefine;
using GameLogic::Managers::BattleSaveManager;
using GameLogic::Managers::PayManager;
using GameLogic::Managers::UserManager;
using Quenda::Toolkit::Extensions::TransformExtensions;

namespace {
// Connects a button to a member function of its owner. A null button is skipped, so callers can
// pass FindAdd's result straight in, and the owner's Ref is tested at every click. T is deduced
// from both the owner and the method, so a method inherited from a base class does not match
// without a cast.
template <class T>
void AddClick(CButton* button, T* owner, void (T::*method)()) {
    if (!button)
        return;
    Engine::Ref<T> self(owner);
    button->OnClick().Add([self, method] {
        if (self)
            (self.Get()->*method)();
    });
}
}  // namespace

void UIHomeWindow::OnCreate() {
    auto& t = GetTransform();
    TransformExtensions::FindAdd<HomeWindowPart::SettingDialog>(t, "Dialogs/SettingDialog");

    AddClick(TransformExtensions::FindAdd<CButton>(t, "Start"), this, &UIHomeWindow::OnClickStartBtn);
    AddClick(TransformExtensions::FindAdd<CButton>(t, "Role"), this, &UIHomeWindow::OnClickRoleBtn);
    // This handler touches no member of the window, so it captures nothing and needs no AddClick.
    if (auto* setting = TransformExtensions::FindAdd<CButton>(t, "Setting"))
        setting->OnClick().Add([] { EventDefine::UIEventDefine::SettingDialogShow::SendEventMessage(); });
    AddClick(TransformExtensions::FindAdd<CButton>(t, "Quit"), this, &UIHomeWindow::OnQuitBtn);

    TransformExtensions::FindAdd<HomeWindowPart::LevelInfo>(t, "Level");
    TransformExtensions::FindAdd<HomeWindowPart::TierInfo>(t, "Tier");
    roleDialog = Engine::Ref<HomeWindowPart::RoleDialog>(
        TransformExtensions::FindAdd<HomeWindowPart::RoleDialog>(t, "Dialogs/RoleDialog"));

    auto& user = UserManager::Instance();
    // The path "Coin" serves twice: the label that shows the amount is fetched through it, and the
    // button that offers more coins is attached to it below.
    coinText = Engine::Ref<Engine::Text>(TransformExtensions::FindGetInChildren<Engine::Text>(t, "Coin"));
    // CoinChanged tells of later changes only. Without this first call the label would keep the
    // template's text until the total next changed.
    RefreshCoinItem(user.Coin());
    AddClick(TransformExtensions::FindAdd<CButton>(t, "Coin"), this, &UIHomeWindow::ShowAddAddCoin);

    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<EventDefine::UIEventDefine::CoinChanged>(*this, &UIHomeWindow::OnCoinChanged);

    // The history is a window of its own, placed among the home dialogs.
    if (Engine::SceneObject* dialogs = GetSceneObject().Find("Dialogs")) {
        // If the asset cannot be loaded, the error is logged and the screen opens all the same;
        // historyDialog stays empty and the History button does nothing.
        if (auto history = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("RunHistoryDialog"))
            historyDialog = Engine::Ref<HomeWindowPart::HistoryDialog>(
                &history->Instantiate(dialogs).AddComponent<HomeWindowPart::HistoryDialog>());
        else
            Utils::LogUtil::Log<UIHomeWindow>("没有历史记录窗口 RunHistoryDialog", Engine::LogType::Error);
    }
    AddClick(TransformExtensions::FindAdd<CButton>(t, "History"), this, &UIHomeWindow::OnClickHistoryBtn);

    // Without a current profession the background is left as it is.
    if (const auto* profession = user.CurrentProfessionConfig())
        BackgroundLogic::BgManager::Instance().SetRole(profession->modelKey);
}

void UIHomeWindow::OnCoinChanged(const EventDefine::UIEventDefine::CoinChanged& message) {
    RefreshCoinItem(message.Coin);
}

void UIHomeWindow::RefreshCoinItem(int coin) {
    if (coinText)
        coinText->SetText(std::to_string(coin));
}

void UIHomeWindow::OnClickStartBtn() {
    // With no saved run there is nothing to ask, so the battle scene starts at once.
    if (!BattleSaveManager::Instance().HasSave()) {
        SceneEventDefine::ChangeToBattleScene::SendEventMessage();
        return;
    }
    Utils::TipProperty tip("是否继续", "是否继续上次游戏");
    tip.BackInfo = "取消";
    // Only "取消" throws the saved run away; a player who backs out of the question keeps it.
    tip.Dismissable = true;
    // Continuing leaves the save in place and only changes the scene.
    tip.ConfirmAction = [] { SceneEventDefine::ChangeToBattleScene::SendEventMessage(); };
    // The save must be deleted before the event is sent. Both answers send the same event, so
    // whether a save exists is all that tells a new run from a continued one.
    tip.BackAction = [] {
        BattleSaveManager::Instance().DeleteSave();
        SceneEventDefine::ChangeToBattleScene::SendEventMessage();
    };
    Utils::TipUtil::Tip(tip);
}

void UIHomeWindow::OnClickRoleBtn() {
    if (roleDialog)
        roleDialog->Show();
}

void UIHomeWindow::OnClickHistoryBtn() {
    if (historyDialog)
        historyDialog->Show();
}

void UIHomeWindow::OnQuitBtn() {
    Utils::LogUtil::Log("退出游戏!");
    GameLogic::Managers::GameManager::Instance().Quit();
}

void UIHomeWindow::ShowAddAddCoin() {
    Utils::TipProperty tip("购买金币", "是否观看广告获取" + std::to_string(PayManager::GetAdCoin()) + "金币");
    tip.ConfirmInfo = "是";
    tip.BackInfo = "否";
    // Confirming adds no coins itself: the reward is handed to ShowAdOrReward as a callback.
    // Neither lambda captures the window, so the payment does not depend on this screen still
    // being open.
    tip.ConfirmAction = [] {
        // The amount is read again when the reward is paid.
        auto reward = [] { UserManager::Instance().AddCoin(PayManager::GetAdCoin()); };
        GameLogic::ThirdInterface::IAdInterface::ShowAdOrReward(std::move(reward));
    };
    Utils::TipUtil::Tip(tip);
}

}  // namespace Runtime::WindowLogic
