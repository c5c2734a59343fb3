/*
 * Connects the settings controls to their actions. OnCreated looks the controls up below the
 * dialog's content, subscribes to SettingDialogShow, whose handler calls Show, and adds an OnShow
 * step that writes the account name. Clear and Quit only put up a tip; the work sits in its
 * ConfirmAction and waits for the player's answer. ShowKeys builds the key guide at the first
 * press and keeps it for later ones.
 */
#include "Runtime/WindowLogic/HomeWindowPart/SettingDialog.h"

#include <string>

#include "Runtime/Boot.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/HomeWindowPart/KeysDialog.h"
#include "Runtime/WindowLogic/HomeWindowPart/SoundSlider.h"
#include "engine/core/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"
#include "toolkit/StorageUtils/IStorage.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::SettingDialog)

namespace Runtime::WindowLogic::HomeWindowPart {

using Base::CButton;
using GameLogic::Managers::SoundManager;
using GameLogic::Managers::UserManager;
using Quenda::Toolkit::Extensions::TransformExtensions;

void SettingDialog::OnCreated() {
    soundManager = &SoundManager::Instance();
    Engine::Ref<SettingDialog> self(this);
    if (Engine::SceneObject* content = Dialog()) {
        auto& t = content->GetTransform();
        music = Engine::Ref<SoundSlider>(SoundSlider::AttachMusic(t));
        sound = Engine::Ref<SoundSlider>(SoundSlider::AttachSound(t));
        txtUserName =
            Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "UserInfo/UserName"));
        // Each button is optional: one missing from the layout is skipped and the others still
        // work.
        if (auto* quit = TransformExtensions::FindAdd<CButton>(t, "Quit"))
            quit->OnClick().Add([self] {
                if (self)
                    self->Quit();
            });
        if (auto* clear = TransformExtensions::FindAdd<CButton>(t, "ClearData"))
            clear->OnClick().Add([self] {
                if (self)
                    self->Clear();
            });
        if (auto* keys = TransformExtensions::FindAdd<CButton>(t, "Keys"))
            keys->OnClick().Add([self] {
                if (self)
                    self->ShowKeys();
            });
    }
    // Outside the content check, so the subscription is made even when no content was found.
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<EventDefine::UIEventDefine::SettingDialogShow>(*this, &SettingDialog::OnSettingDialogShow);
    // The name is read again at each show, so a change made since the last one appears.
    OnShow.push_back([self] {
        if (self)
            self->ShowUserName();
    });
}

void SettingDialog::OnSettingDialogShow(const EventDefine::UIEventDefine::SettingDialogShow&) {
    Show();
}

void SettingDialog::ShowUserName() {
    std::string name = UserManager::Instance().UserName();
    // The flag after the comma tells whether there is a name; an empty one logs as 名称,False.
    Utils::LogUtil::Log("名称" + name + "," + (name.empty() ? "False" : "True"));
    if (txtUserName)
        txtUserName->SetText(name);
}

void SettingDialog::ShowKeys() {
    // A failed load leaves keysDialog empty, so the next press tries again.
    if (!keysDialog) {
        auto keys = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>(KeysDialog::TemplateName);
        if (!keys) {
            Utils::LogUtil::Log<SettingDialog>("没有按键说明窗口 KeysDialog", Engine::LogType::Error);
            return;
        }
        // A sibling after the settings, so it is drawn, and answers the keys, above them.
        keysDialog = Engine::Ref<KeysDialog>(
            &keys->Instantiate(GetSceneObject().Parent()).AddComponent<KeysDialog>());
    }
    keysDialog->Show();
}

void SettingDialog::Clear() {
    Utils::TipProperty tip(
        "确认清除?",
        "清除后金币、职业升级、关卡进度、未完成的旅程、历史记录和音量设置都会消失，并需要重新登录");
    // Captures nothing from this dialog, so it does not depend on the dialog still being there
    // when the player confirms. The storage is cleared before quitting; with no current storage
    // nothing is erased, but the game still quits.
    tip.ConfirmAction = [] {
        if (auto* storage = Quenda::Toolkit::StorageUtils::IStorage::Current())
            storage->Clear();
        // Boot owns quitting; without it (a bare home scene) quit the application directly.
        if (auto* boot = Boot::Current())
            boot->QuitApplication();
        else
            Engine::Application::Quit();
    };
    Utils::TipUtil::Tip(tip);
}

void SettingDialog::Quit() {
    Utils::TipProperty tip("确认注销?", "注销的同时也会退出游戏");
    // Signing out goes through GameManager, unlike Clear, which quits through Boot.
    tip.ConfirmAction = [] { GameLogic::Managers::GameManager::Instance().Quit(); };
    Utils::TipUtil::Tip(tip);
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
