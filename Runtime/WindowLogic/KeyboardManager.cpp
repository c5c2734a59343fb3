#include "Runtime/WindowLogic/KeyboardManager.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/GameLogic/ThirdInterface/RewardVideoOverlay.h"
#include "Runtime/Utils/SimpleTip.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/Base/TooltipManager.h"
#include "Runtime/WindowLogic/UIBattleWindow.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::KeyboardManager)

namespace Runtime::WindowLogic {

using BattleLogic::Managers::BattleManager;
using Engine::Input;
using Engine::Key;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using TipDialog = Utils::TipUtil::TipDialog;
using Base::BaseDialog;
using GameLogic::Managers::SoundManager;

namespace {
// What the keys act on: an open tip lies above every dialog; among dialogs the one drawn last
// (last in tree order) is on top.
struct Top {
    TipDialog* tip = nullptr;
    BaseDialog* dialog = nullptr;
};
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
bool InTopLayer(const Engine::Button& button) {
    if (!button.IsActiveAndEnabled())
        return false;
    Top top = TopMost();
    const Engine::SceneObject* layer = top.tip      ? top.tip->Visible()
                                       : top.dialog ? top.dialog->VisibleRoot()
                                                    : nullptr;
    if (!layer)
        return true;
    for (const Engine::SceneObject* o = &button.GetSceneObject(); o; o = o->Parent())
        if (o == layer)
            return true;
    return false;
}
bool Shown(Base::CButton* button) {
    return button && button->IsActiveAndEnabled();
}
}  // namespace

std::span<const KeyboardManager::Binding> KeyboardManager::Bindings() {
    // Kept beside OnUpdate: a key changed there is changed here.
    static constexpr Binding bindings[] = {
        {"Esc", "暂停战斗 / 关闭窗口"},
        {"Tab / 方向键", "移动按钮的高亮"},
        {"空格 / 回车", "按下高亮的按钮"},
        {"1 / 2 / 4", "战斗速度 1x / 2x / 4x"},
        {"F11", "全屏 / 窗口"},
    };
    return bindings;
}

void KeyboardManager::OnCreated() {
    if (Current() != this)
        return;
    // A kept fullscreen is checked like a new one: one that no longer takes is forgotten.
    fullscreenWanted = StorageExtensions::GetInt(this, "Fullscreen", 0) != 0;
    Input::SetFullscreen(fullscreenWanted);
    fullscreenUnkept = fullscreenWanted;
    KeepSettledFullscreen();
}

void KeyboardManager::OnUpdate() {
    KeepSettledFullscreen();
    if (Input::FocusLost())
        OnFocusLost();
    if (Input::FocusGained())
        OnFocusGained();
    if (Input::GetKeyDown(Key::F11))
        SetFullscreen(!Input::Fullscreen());
    // A clip covers the whole screen: the keys reach nothing below it, and Esc skips it.
    if (auto* video = GameLogic::ThirdInterface::RewardVideoOverlay::Showing()) {
        if (Input::GetKeyDown(Key::Escape) && video->CloseButton())
            video->CloseButton()->Click();
        return;
    }
    if (Input::GetKeyDown(Key::Escape))
        Escape();
    if (Input::GetKeyDown(Key::Tab) || Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::Right))
        MoveFocus(1);
    if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Left))
        MoveFocus(-1);
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter))
        Confirm();
    if (auto* battle = BattleManager::Current()) {
        if (Input::GetKeyDown(Key::Digit1))
            battle->SetSpeed(1);
        if (Input::GetKeyDown(Key::Digit2))
            battle->SetSpeed(2);
        if (Input::GetKeyDown(Key::Digit4))
            battle->SetSpeed(4);
    }
    // A highlighted button that was hidden, or that a tip or dialog now covers, gives its tint
    // back; one only covered gets the highlight again once it is uncovered, so a tip answered
    // leaves the keys where they were.
    if (Engine::Button* button = focused.Get(); button && !InTopLayer(*button)) {
        covered = button->IsActiveAndEnabled() ? focused : Engine::Ref<Engine::Button>();
        SetFocused(nullptr);
    } else if (Engine::Button* back = covered.Get(); back && !focused.Get()) {
        if (!back->IsActiveAndEnabled())
            covered = {};
        else if (InTopLayer(*back) && Reachable(*back))
            SetFocused(back);
    }
}

void KeyboardManager::Escape() {
    Top top = TopMost();
    if (top.tip) {
        if (!top.tip->Dismiss() && Shown(top.tip->BackButton()))
            top.tip->BackButton()->Click();
        return;
    }
    if (top.dialog) {
        if (auto* close = top.dialog->CloseBtn(); Shown(close))
            close->Click();
        return;
    }
    auto* battle = BattleManager::Current();
    if (battle && battle->IsPlaying())
        if (auto* window = Engine::World::Current().FindObjectOfType<UIBattleWindow>())
            window->Pause();
}

void KeyboardManager::Confirm() {
    // The highlighted button, while it is still one the keys can reach.
    if (Engine::Button* button = focused.Get(); button && Reachable(*button)) {
        const auto layer = LayerButtons();
        if (std::find(layer.begin(), layer.end(), button) != layer.end()) {
            button->Click();
            return;
        }
    }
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

std::vector<Engine::Button*> KeyboardManager::LayerButtons() const {
    std::vector<Engine::Button*> buttons;
    Top top = TopMost();
    if (top.tip)
        top.tip->Visible()->GetComponentsInChildren<Engine::Button>(buttons);
    else if (top.dialog)
        top.dialog->VisibleRoot()->GetComponentsInChildren<Engine::Button>(buttons);
    else
        buttons = Engine::World::Current().FindObjectsOfType<Engine::Button>();
    return buttons;
}

bool KeyboardManager::Reachable(const Engine::Button& button) {
    // A labelled control, not a shade that only catches presses.
    return button.Interactable() && button.IsActiveAndEnabled() &&
           button.GetSceneObject().GetComponentInChildren<Engine::Text>();
}

void KeyboardManager::MoveFocus(int step) {
    // Counted from the highlight's place even when it can no longer be pressed (a card just
    // bought), so that the next key goes on to its neighbour rather than back to the first button.
    const auto buttons = LayerButtons();
    const auto n = static_cast<int>(buttons.size());
    const auto at = std::find(buttons.begin(), buttons.end(), focused.Get());
    int index = at != buttons.end() ? static_cast<int>(at - buttons.begin()) : step > 0 ? -1 : n;
    for (int tried = 0; tried < n; ++tried) {
        index = ((index + step) % n + n) % n;
        if (Reachable(*buttons[static_cast<std::size_t>(index)])) {
            SetFocused(buttons[static_cast<std::size_t>(index)]);
            return;
        }
    }
    SetFocused(nullptr);
}

void KeyboardManager::SetFocused(Engine::Button* button) {
    if (Engine::Button* old = focused.Get())
        if (auto* image = old->GetSceneObject().GetComponent<Engine::Image>())
            image->SetColor(focusedColor);
    focused = Engine::Ref<Engine::Button>(button);
    if (button)
        covered = {};
    auto& tooltips = Base::TooltipManager::Instance();
    tooltips.Hide();
    if (!button)
        return;
    if (auto* image = button->GetSceneObject().GetComponent<Engine::Image>()) {
        focusedColor = image->GetColor();
        const Engine::Color c = focusedColor;
        // A plain tint is lightened; a picture drawn untinted cannot be, so it is warmed instead.
        const bool untinted = c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
        image->SetColor(untinted ? Engine::Color{c.r, c.g * 0.8f, c.b * 0.45f, c.a}
                                 : Engine::Color{c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f,
                                                 c.b + (1 - c.b) * 0.45f, c.a});
    }
    // The highlighted control shows its tooltip, as a resting mouse would.
    for (Engine::SceneObject* o = &button->GetSceneObject(); o; o = o->Parent())
        if (auto* source = o->GetComponent<Base::TooltipSource>(); source && source->Content) {
            const auto r = button->GetTransform().CanvasRect();
            tooltips.Show(*source, {r.x + r.width / 2, r.y + r.height});
            break;
        }
}

void KeyboardManager::SetFullscreen(bool on) {
    Input::SetFullscreen(on);
    fullscreenWanted = on;
    fullscreenUnkept = true;
    KeepSettledFullscreen();
}

void KeyboardManager::KeepSettledFullscreen() {
    if (!fullscreenUnkept || Input::FullscreenPending())
        return;
    fullscreenUnkept = false;
    const int holds = Input::Fullscreen() ? 1 : 0;
    if (StorageExtensions::GetInt(this, "Fullscreen", 0) != holds)
        StorageExtensions::SaveInt(this, "Fullscreen", holds, true);
    if (fullscreenWanted && !holds)
        Utils::SimpleTip::Show("无法切换到全屏, 已回到窗口");
}

void KeyboardManager::OnFocusLost() {
    // Only a run in motion pauses: under a dialog (the summary, the shop, an event) or a tip it
    // already waits for the player, and a pause dialog over it would only be in the way.
    auto* battle = BattleManager::Current();
    const Top top = TopMost();
    if (battle && battle->IsPlaying() && !top.dialog && !top.tip)
        if (auto* window = Engine::World::Current().FindObjectOfType<UIBattleWindow>())
            window->Pause();
    if (auto* sound = SoundManager::Current(); sound && sound->Bgm()) {
        sound->Bgm()->SetVolume(0);
        musicMuted = true;
    }
}

void KeyboardManager::OnFocusGained() {
    if (!musicMuted)
        return;
    musicMuted = false;
    if (auto* sound = SoundManager::Current(); sound && sound->Bgm())
        sound->Bgm()->SetVolume(sound->BGMVolume() / SoundManager::BgmRate);
}

}  // namespace Runtime::WindowLogic
