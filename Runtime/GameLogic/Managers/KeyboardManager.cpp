/*
 * Polls the input once per update and turns it into clicks on the buttons of the topmost tip or
 * dialog, battle speed changes, or a pause. Focus changes are handled before the keys, so a key
 * pressed in the same frame meets the dialogs as the focus handling left them. Escape and Confirm
 * look up the topmost windows afresh on each call, and musicMuted links the two focus handlers.
 */
#include "Runtime/GameLogic/Managers/KeyboardManager.h"

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/UIBattleWindow.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::GameLogic::Managers::KeyboardManager)

namespace Runtime::GameLogic::Managers {

using BattleLogic::Managers::BattleManager;
using Engine::Input;
using Engine::Key;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using TipDialog = Utils::TipUtil::TipDialog;
using WindowLogic::Base::BaseDialog;

namespace {
// What the keys act on: an open tip lies above every dialog; among dialogs the one drawn last
// (last in tree order) is on top.
struct Top {
    TipDialog* tip = nullptr;
    BaseDialog* dialog = nullptr;
};
// Later matches overwrite earlier ones, so the last one found wins. Tip and dialog may both be
// set; callers must test the tip first.
Top TopMost() {
    Top top;
    auto& world = Engine::World::Current();
    for (TipDialog* tip : world.FindObjectsOfType<TipDialog>())
        if (tip->Visible() && tip->Visible()->ActiveInHierarchy())
            top.tip = tip;
    for (BaseDialog* dialog : world.FindObjectsOfType<BaseDialog>())
        if (dialog->IsShown() && dialog->VisibleRoot()->ActiveInHierarchy())
            top.dialog = dialog;
    return top;
}
// Accepts null, so callers can pass a window's button without checking that it has one.
bool Shown(WindowLogic::Base::CButton* button) {
    return button && button->IsActiveAndEnabled();
}
}  // namespace

void KeyboardManager::OnCreated() {
    // An instance that is not the current one must not touch the window.
    if (Current() != this)
        return;
    // Goes to Input directly, since the member SetFullscreen would write the value just read back
    // to storage. With nothing stored, 0 means windowed.
    Input::SetFullscreen(StorageExtensions::GetInt(this, "Fullscreen", 0) != 0);
}

void KeyboardManager::OnUpdate() {
    if (Input::FocusLost())
        OnFocusLost();
    if (Input::FocusGained())
        OnFocusGained();
    if (Input::GetKeyDown(Key::F11))
        SetFullscreen(!Input::Fullscreen());
    if (Input::GetKeyDown(Key::Escape))
        Escape();
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter))
        Confirm();
    // Outside a battle there is no manager, and the digit keys do nothing.
    if (auto* battle = BattleManager::Current()) {
        if (Input::GetKeyDown(Key::Digit1))
            battle->SetSpeed(1);
        if (Input::GetKeyDown(Key::Digit2))
            battle->SetSpeed(2);
        if (Input::GetKeyDown(Key::Digit4))
            battle->SetSpeed(4);
    }
}

void KeyboardManager::Escape() {
    Top top = TopMost();
    if (top.tip) {
        if (Shown(top.tip->BackButton()))
            top.tip->BackButton()->Click();
        // Returns even when the back button is not shown, so the key never reaches a dialog
        // beneath the tip.
        return;
    }
    if (top.dialog) {
        if (auto* close = top.dialog->CloseBtn(); Shown(close))
            close->Click();
        // A dialog without a usable close button still swallows the key; otherwise the pause would
        // open on top of it.
        return;
    }
    auto* battle = BattleManager::Current();
    if (battle && battle->IsPlaying())
        if (auto* window = Engine::World::Current().FindObjectOfType<WindowLogic::UIBattleWindow>())
            window->Pause();
}

void KeyboardManager::Confirm() {
    Top top = TopMost();
    if (top.tip) {
        if (Shown(top.tip->ConfirmButton()))
            top.tip->ConfirmButton()->Click();
        else if (Shown(top.tip->BackButton()))
            top.tip->BackButton()->Click();
        return;
    }
    if (top.dialog)
        if (auto* main = top.dialog->MainButton(); Shown(main))
            main->Click();
}

void KeyboardManager::SetFullscreen(bool on) {
    Input::SetFullscreen(on);
    StorageExtensions::SaveInt(this, "Fullscreen", on ? 1 : 0, true);
}

void KeyboardManager::OnFocusLost() {
    auto* battle = BattleManager::Current();
    // Only a battle in play is paused, whereas the muting below happens with or without one.
    if (battle && battle->IsPlaying())
        if (auto* window = Engine::World::Current().FindObjectOfType<WindowLogic::UIBattleWindow>())
            window->Pause();
    if (auto* sound = SoundManager::Current(); sound && sound->Bgm()) {
        sound->Bgm()->SetVolume(0);
        // Set only when there was music to mute, so regaining focus leaves the volume alone
        // otherwise.
        musicMuted = true;
    }
}

void KeyboardManager::OnFocusGained() {
    if (!musicMuted)
        return;
    musicMuted = false;
    // The volume is worked out from the current BGMVolume instead of a remembered level, so
    // nothing has to be saved when muting.
    if (auto* sound = SoundManager::Current(); sound && sound->Bgm())
        sound->Bgm()->SetVolume(sound->BGMVolume() / SoundManager::BgmRate);
}

}  // namespace Runtime::GameLogic::Managers
