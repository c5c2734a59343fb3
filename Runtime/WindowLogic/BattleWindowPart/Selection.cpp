/*
 * Shows one choice of an event and, when clicked, takes its costs and rolls for its reward.
 * SetData has to come before the start, because OnStart builds the text and lets IsSuitable decide
 * between a button and the mask. A click runs TryCost and then Reward, which ends by handing a
 * closing text to Action or by calling FinishAction. NoteBefore keeps the values from before the
 * costs, and Changes subtracts them from the present ones to report the net effect.
 */
#include "Runtime/WindowLogic/BattleWindowPart/Selection.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/Utils/EventText.h"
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

// The hero is fetched once here. If there is none, the choice still works as long as no entry has
// a Role target; Present throws on those.
void Selection::OnCreate() {
    role = BattleLogic::Managers::RoleManager::Instance().PlayerRole();
    auto& transform = GetSceneObject().GetTransform();
    info = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(transform, "Info"));
    mask = Engine::Ref<Engine::Image>(TransformExtensions::FindGet<Engine::Image>(transform, "mask"));
}

// The button comes before the test for Info, so a choice without a text child can still be
// clicked.
void Selection::OnStart() {
    TryAddButton();
    if (!info)
        return;
    const std::string terms = Utils::EventText::Terms(data, IsSuitable());
    info->SetText(terms.empty() ? data.describe : data.describe + "\n<color=#6b3d12>" + terms + "</color>");
}

// Decided when the item starts. An unsuitable choice gets no click handler at all, so the mask
// need not block input.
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

// A choice without costs is suitable, since all_of is true for an empty list.
bool Selection::IsSuitable() const {
    return std::all_of(data.costList.begin(), data.costList.end(),
                       [this](const EventData& e) { return HasValue(e); });
}

// Reads the property an entry points at, from the hero or from the player. Another target type is
// an error in the event's data: it is logged and thrown, which for a cost already happens at the
// start through IsSuitable.
int Selection::Present(const EventData& e) const {
    switch (e.targetType) {
        case EventTypeEnum::Role:
            if (!role)
                throw Engine::NullReferenceError("a choice's cost needs the hero");
            return Extensions::RoleExtensions::GetProperty(*role, e.targetRoleType, e.targetRole, 0);
        case EventTypeEnum::Player:
            return BattleLogic::Managers::BattlePlayerManager::Instance().GetProperty(e.targetPlayer, 0);
        default:
            Utils::LogUtil::Log<EventDialog>("设置出错!", Engine::LogType::Error);
            throw Engine::InvalidOperationError("设置出错");
    }
}

// Having exactly the amount is enough: a work value of 50 passes at 50 and fails at 49.
bool Selection::HasValue(const EventData& e) const {
    return Present(e) >= e.GetWorkValue();
}

// Both TryCost and Reward call this, and the first call wins. Noting again after the costs were
// taken would drop them from the closing figures.
void Selection::NoteBefore() {
    if (!before.empty())
        return;
    auto note = [&](const EventData& e) {
        if (e.targetType != EventTypeEnum::Role && e.targetType != EventTypeEnum::Player)
            return;  // Work reports it and changes nothing
        // A property that is both cost and reward is noted once. With 100 copper, a cost of 30 and
        // a reward of 50, Changes reports a single +20; two notes would print it twice.
        const bool seen = std::any_of(before.begin(), before.end(), [&](const auto& b) {
            return b.first.targetType == e.targetType &&
                   (e.targetType == EventTypeEnum::Player
                        ? b.first.targetPlayer == e.targetPlayer
                        : b.first.targetRole == e.targetRole && b.first.targetRoleType == e.targetRoleType);
        });
        if (!seen)
            before.emplace_back(e, Present(e));
    };
    for (const auto& e : data.costList) note(e);
    for (const auto& e : data.rewardList) note(e);
}

// Net effects that cancel out are left out: a cost of 20 and a reward of 20 on the same property
// give no figure.
std::string Selection::Changes() const {
    std::string text;
    for (const auto& [e, was] : before)
        if (const int delta = Present(e) - was; delta != 0)
            text += (text.empty() ? "" : ", ") + Utils::EventText::Change(e, delta);
    return text;
}

// The message goes out first, while data is still there to read: Reward may end with this item
// removed.
void Selection::OnClick() {
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
        UIEventDefine::InBattleUI::BattleUIType::SendMessageInfo, std::string("你选择") + data.describe);
    TryCost();
    Reward();
}

void Selection::TryCost() {
    NoteBefore();
    for (const auto& cost : data.costList) cost.Work(true);
}

// The upper bound is exclusive, so the roll is 1 to 100.
void Selection::Reward() {
    Reward(Engine::Random::Range(1, 101));
}

void Selection::Reward(int roll) {
    NoteBefore();
    // With random at 30, rolls 1 to 30 win and 31 loses; 0 never wins and 100 always does. A lost
    // roll does not give the costs back.
    const bool won = roll <= data.random;
    if (won)
        for (const auto& reward : data.rewardList) reward.Work(false);
    // The callbacks rebuild the dialog's list, which removes this item: they run from copies
    // and nothing of this item is used after them.
    if (!data.winInfo.empty() || !data.defeatInfo.empty()) {
        // One non-empty text is enough to come here. If just winInfo is set and the roll is lost,
        // the closing text is the changes alone, or empty if there are none.
        auto action = Action;
        std::string text = won ? data.winInfo : data.defeatInfo;
        if (const std::string changes = Changes(); !changes.empty())
            // On a line of their own, so that a figure and its word never part at a wrap.
            text += (text.empty() ? "" : "\n") + changes;
        if (action)
            action(text);
    } else if (auto finish = FinishAction) {
        // Neither outcome has a text, so the dialog finishes without showing the figures.
        finish();
    }
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
