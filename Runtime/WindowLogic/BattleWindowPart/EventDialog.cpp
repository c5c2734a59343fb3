// Layout expected under the dialog's own object (child paths):
//   Visible                      the visible root, inactive while hidden
//   Visible/BasePlate            the plate
//   Visible/BasePlate/Title/Info Text: the event's name
//   Visible/BasePlate/Close      the close button (hidden until a choice is taken)
//   Visible/BasePlate/bg         the content area
//   Visible/BasePlate/bg/eventInfo   Text: the event's text, later the closing text
//   Visible/BasePlate/bg/ScrollView  ScrollRect (content: its child "Content") + ScrollList;
//                                    the items are "Selection" templates (child "Info" Text,
//                                    child "mask" Image, inactive)
#include "Runtime/WindowLogic/BattleWindowPart/EventDialog.h"

#include <algorithm>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/Selection.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::EventDialog)

namespace Runtime::WindowLogic::BattleWindowPart {

using Data::RandomEvent::RandomEventData;
using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;
using BattleOutEnum = BattleEvent::BattleOutEvent::BattleOutEnum;

void EventDialog::OnCreated() {
    if (Engine::SceneObject* content = Dialog()) {
        auto& transform = content->GetTransform();
        eventInfo =
            Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(transform, "eventInfo"));
        scrollView = Engine::Ref<Engine::ScrollList>(
            TransformExtensions::FindGet<Engine::ScrollList>(transform, "ScrollView"));
    }
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &EventDialog::OnHandleMessage);
}

void EventDialog::OnStarted() {}

void EventDialog::OnHandleMessage(const UIEventDefine::InBattleUI::CommonUiShow& message) {
    if (message.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::EventShow)
        return;
    const auto* shown = std::any_cast<RandomEventData>(&message.Ob);
    data = shown ? *shown : RandomEventData{};
    SetCloseVisible(false);
    ShowInfo();
    ShowSelection();
    if (auto* bg = BackgroundLogic::BgManager::Current())
        bg->StopBg();
    if (auto hero = BattleLogic::Managers::RoleManager::Instance().PlayerRole();
        hero && hero->AnimationControl)
        hero->AnimationControl->PlayAnimation(BattleLogic::Roles::AnimationState::Idle);
    if (VisibleRoot())
        VisibleRoot()->SetActive(true);

    // An event whose every choice is masked would leave no way on: let the player close it.
    if (scrollView && !data.selectsData.empty()) {
        bool anyTakeable = false;
        for (int i = 0; i < scrollView->Count(); ++i)
            if (auto* selection = scrollView->Item(i).GetComponent<Selection>();
                selection && selection->IsSuitable())
                anyTakeable = true;
        if (!anyTakeable)
            SetCloseVisible(true);
    }
}

void EventDialog::ShowInfo() {
    if (TitleTxt())
        TitleTxt()->SetText(data.eventName);
    if (eventInfo)
        eventInfo->SetText(data.eventDescribe);
}

void EventDialog::ShowSelection() {
    if (!scrollView)
        return;
    scrollView->GetSceneObject().SetActive(true);
    // Fresh items: an item kept from the last event would still carry that event's choice.
    scrollView->Reset(0);
    scrollView->Reset(static_cast<int>(data.selectsData.size()));
    Engine::Ref<EventDialog> self(this);
    for (std::size_t i = 0; i < data.selectsData.size(); ++i) {
        auto& selection = scrollView->Item(static_cast<int>(i)).AddComponent<Selection>();
        selection.SetData(data.selectsData[i]);
        selection.Action = [self](const std::string& text) {
            if (self)
                self->ShowFinish(text);
        };
        selection.FinishAction = [self] {
            if (self)
                self->CloseDialog();
        };
    }
}

void EventDialog::ShowFinish(const std::string& str) {
    // The emptied list's box goes too: the closing text stands alone.
    if (scrollView) {
        scrollView->Reset(0);
        scrollView->GetSceneObject().SetActive(false);
    }
    if (eventInfo)
        eventInfo->SetText(str);
    SetCloseVisible(true);
}

void EventDialog::CloseDialog() {
    BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::LayerAdd);
    BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Next);
    BaseDialog::CloseDialog();
}

void EventDialog::SetCloseVisible(bool visible) {
    if (CloseBtn())
        CloseBtn()->GetSceneObject().SetActive(visible);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
