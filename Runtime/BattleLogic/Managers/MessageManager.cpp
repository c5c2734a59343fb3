/*
 * Keeps the battle log as text in infos and shows part of it through pooled line objects on a
 * scroll view. An event with message text moves the visible lines up, takes a line from the pool
 * for the new text and recycles those pushed too far up. Scrolling to the top takes lines again
 * for older entries. Init has to supply the view first; until then text is stored without being
 * shown. A line's index is its place in infos, which ties the objects to the history.
 */
#include "Runtime/BattleLogic/Managers/MessageManager.h"

#include <algorithm>

#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::MessageManager)
ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::MessageManager::Message)

namespace Runtime::BattleLogic::Managers {

using EventDefine::UIEventDefine;

void MessageManager::OnCreated() {
    // A second instance must not subscribe, or each message would be handled twice.
    if (Current() != this)
        return;
    messageTemplate = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("BattleInfo");
    // The step from line to line is the template's height plus a gap of 10; without the template
    // the default of 50 stays.
    if (messageTemplate)
        height = messageTemplate->RootSize().y + 10;
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &MessageManager::TryAddMessage);
}

void MessageManager::Init(Engine::SceneObject& content) {
    scrollRect = Engine::Ref<Engine::ScrollRect>(content.GetComponent<Engine::ScrollRect>());
    if (!scrollRect)
        throw Engine::NullReferenceError("The battle log '" + content.Name() + "' has no scroll view");
    // The callbacks below hold a Ref instead of a bare this, so one that runs after the manager is
    // gone does nothing.
    Engine::Ref<MessageManager> self(this);
    scrollRect->OnValueChanged().Add([self](Engine::Vector2 position) {
        if (self)
            self->OnScrollValueChanged(position);
    });
    // Released lines are parked here, away from the scroll content, so Lines and FitContent count
    // just the lines in use.
    poolParking = Engine::Ref<Engine::SceneObject>(&GetSceneObject().CreateChild("messagePool"));
    messagePool = std::make_unique<Engine::ObjectPool<PooledLine>>(
        [self] {
            auto pooled = std::make_unique<PooledLine>();
            if (!self || !self->messageTemplate || !self->Content())
                return pooled;
            auto& object = self->messageTemplate->Instantiate(self->Content());
            auto& message = object.AddComponent<Message>();
            message.messageText = Engine::Ref<Engine::Text>(object.GetComponent<Engine::Text>());
            pooled->line = Engine::Ref<Message>(&message);
            return pooled;
        },
        [self](PooledLine& p) {
            if (!self || !p.line)
                return;
            p.line->GetSceneObject().SetParent(self->Content());
            p.line->GetSceneObject().SetActive(true);
        },
        [self](PooledLine& p) {
            if (!self || !p.line)
                return;
            p.line->GetSceneObject().SetParent(self->poolParking.Get());
            p.line->GetSceneObject().SetActive(false);
        },
        [](PooledLine& p) {
            if (p.line)
                Engine::World::Current().Destroy(p.line->GetSceneObject());
        },
        true, 10, 10000);
}

Engine::SceneObject* MessageManager::Content() const {
    return scrollRect ? scrollRect->Content() : nullptr;
}

std::vector<MessageManager::Message*> MessageManager::Lines() const {
    std::vector<Message*> out;
    if (auto* content = Content())
        for (auto& child : content->Children())
            if (auto* m = child->GetComponent<Message>(); m && !child->IsDestroyMarked())
                out.push_back(m);
    return out;
}

// Puts a pooled line on the content and notes the pair in taken, which Recycle needs to find the
// pool entry again.
MessageManager::Message& MessageManager::TakeLine(const std::string& text, int index, Engine::Vector2 at) {
    if (!messagePool)
        throw Engine::InvalidOperationError("The battle log was not given its view (Init)");
    PooledLine& pooled = messagePool->Get();
    if (!pooled.line)
        throw Engine::NullReferenceError("The battle log's line template \"BattleInfo\" is missing");
    Message& line = *pooled.line;
    if (line.messageText)
        line.messageText->SetText(text);
    line.index = index;
    line.GetTransform().SetAnchoredPosition(at);
    taken.emplace_back(&line, &pooled);
    return line;
}

void MessageManager::Recycle(Message& line) {
    auto it = std::find_if(taken.begin(), taken.end(), [&](auto& entry) { return entry.first == &line; });
    // A line that is not in taken is ignored, so recycling it twice cannot release its pool entry
    // twice.
    if (it == taken.end())
        return;
    PooledLine* pooled = it->second;
    taken.erase(it);
    messagePool->Release(*pooled);
}

void MessageManager::FitContent() {
    auto* content = Content();
    if (!content)
        return;
    auto& t = content->GetTransform();
    t.SetSizeDelta({t.SizeDelta().x, height * static_cast<float>(Lines().size())});
}

void MessageManager::TryAddMessage(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    if (m.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::SendMessageInfo)
        return;
    // The pointer form of any_cast gives null for a payload that is not a string; such a message
    // becomes an empty line.
    const std::string* text = std::any_cast<std::string>(&m.Ob);
    // Without its view (a battle run with no window) the log keeps its lines and shows none.
    if (!messagePool) {
        infos.push_back(text ? *text : std::string());
        return;
    }
    // The shown lines make room first: with a height of 50, lines at 10 and 60 move to 60 and 110,
    // and the new one takes 10.
    for (Message* line : Lines()) {
        Engine::Vector2 p = line->GetTransform().AnchoredPosition();
        line->GetTransform().SetAnchoredPosition({p.x, p.y + height});
    }
    // The size is read before the text is appended, so it equals the new entry's index.
    TakeLine(text ? *text : std::string(), static_cast<int>(infos.size()), {10, 10});
    infos.push_back(text ? *text : std::string());
    FitContent();
    TryClearMessage();
}

// Recycles lines above the top of the view plus one viewport of reserve at most. Scrolled to the
// bottom (position 0) with a viewport of 300, lines higher than 300 go.
void MessageManager::TryClearMessage() {
    if (!scrollRect || !messagePool)
        return;
    float threshold =
        scrollRect->VerticalNormalizedPosition() * scrollRect->ContentHeight() + scrollRect->ViewportHeight();
    for (Message* line : Lines())
        if (line->GetTransform().AnchoredPosition().y > threshold)
            currents.push_back(line);
    for (Message* line : currents) Recycle(*line);
    currents.clear();
}

void MessageManager::OnScrollValueChanged(Engine::Vector2 position) {
    if (position.y >= 1)
        LoadMoreMessages();
}

MessageManager::Message* MessageManager::GetMessageEarliest() const {
    Message* earliest = nullptr;
    for (Message* line : Lines())
        if (!earliest || line->index < earliest->index)
            earliest = line;
    return earliest;
}

void MessageManager::LoadMoreMessages() {
    Message* earliest = GetMessageEarliest();
    if (!earliest || earliest->index == 0)
        return;
    float y = earliest->GetTransform().AnchoredPosition().y;
    // Walks back through at most six entries, stacking each above the last. An earliest index of
    // 12 brings back 11 down to 6; an earliest index of 3 brings back 2, 1 and 0.
    for (int k = earliest->index - 1; k >= std::max(earliest->index - 6, 0); --k) {
        y += height;
        TakeLine(infos[static_cast<std::size_t>(k)], k, {10, y});
    }
    FitContent();
}

}  // namespace Runtime::BattleLogic::Managers
