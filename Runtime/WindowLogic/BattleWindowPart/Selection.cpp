/*
 * Turns one choice of a random event into a list item that can be clicked if its costs are
 * covered. OnStart reads the data, so SetData has to come before it. A click announces the choice,
 * pays the costs, rolls against the chance of success and gives the rewards on a win. The outcome
 * leaves through one of two callbacks: Action with a closing text, or FinishAction when the choice
 * has no such text.
 */
#include "Runtime/WindowLogic/BattleWindowPart/Selection.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/EventDialog.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::Selection)

namespace Runtime::WindowLogic::BattleWindowPart {

using Data::RandomEvent::EventData;
using Data::RandomEvent::EventTypeEnum;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;

void Selection::OnCreate() {
    // Looked up once. A missing hero matters only when a cost of type Role is tested, and HasValue
    // throws then.
    role = BattleLogic::Managers::RoleManager::Instance().PlayerRole();
    auto& transform = GetSceneObject().GetTransform();
    info = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(transform, "Info"));
    mask = Engine::Ref<Engine::Image>(TransformExtensions::FindGet<Engine::Image>(transform, "mask"));
}

void Selection::OnStart() {
    TryAddButton();
    if (info)
        info->SetText(data.describe);
}

// The click handler is attached only after the costs have passed, which is why TryCost pays
// without testing them again.
void Selection::TryAddButton() {
    if (!IsSuitable()) {
        if (mask)
            mask->GetSceneObject().SetActive(true);
        return;
    }
    auto& button = GetSceneObject().AddComponent<Base::CButton>();
    Engine::Ref<Selection> self(this);
    button.OnClick().Add([self] {
        if (self)
            self->OnClick();
    });
}

// An empty cost list passes, so a free choice is open to the player.
bool Selection::IsSuitable() const {
    return std::all_of(data.costList.begin(), data.costList.end(),
                       [this](const EventData& e) { return HasValue(e); });
}

// Holding exactly the asked amount is enough: 30 present covers a cost of 30. The final 0 in both
// lookups is the fallback value.
bool Selection::HasValue(const EventData& e) const {
    int present = 0;
    switch (e.targetType) {
        case EventTypeEnum::Role:
            if (!role)
                throw Engine::NullReferenceError("a choice's cost needs the hero");
            present = Extensions::RoleExtensions::GetProperty(*role, e.targetRoleType, e.targetRole, 0);
            break;
        case EventTypeEnum::Player:
            present = BattleLogic::Managers::BattlePlayerManager::Instance().GetProperty(e.targetPlayer, 0);
            break;
        // Any other target type is a mistake in the event's data. It is logged and thrown, so the
        // check ends without an answer.
        default:
            Utils::LogUtil::Log<EventDialog>("设置出错!", Engine::LogType::Error);
            throw Engine::InvalidOperationError("设置出错");
    }
    return present >= e.GetWorkValue();
}

void Selection::OnClick() {
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
        UIEventDefine::InBattleUI::BattleUIType::SendMessageInfo, std::string("你选择") + data.describe);
    TryCost();
    Reward();
}

// The flag tells Work the direction: true for a cost, false for a reward.
void Selection::TryCost() {
    for (const auto& cost : data.costList) cost.Work(true);
}

void Selection::Reward() {
    Reward(Engine::Random::Range(1, 101));
}

void Selection::Reward(int roll) {
    // With random = 30 the rolls 1 to 30 win and 31 to 100 lose; 0 never wins and 100 wins on each
    // roll.
    const bool won = roll <= data.random;
    if (won)
        for (const auto& reward : data.rewardList) reward.Work(false);
    // The callbacks rebuild the dialog's list, which removes this item: they run from copies
    // and nothing of this item is used after them.
    if (!data.winInfo.empty() || !data.defeatInfo.empty()) {
        // One text being set is enough to come here, whichever way the roll went; FinishAction is
        // for choices with neither.
        auto action = Action;
        std::string text = won ? data.winInfo : data.defeatInfo;
        if (action)
            action(text);
    } else if (auto finish = FinishAction) {
        finish();
    }
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
