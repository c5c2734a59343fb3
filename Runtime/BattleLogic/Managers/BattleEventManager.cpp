/*
 * Loads event records into a list and, when a battle message asks for an event, picks one of the
 * offered ids and sends the matching record to the UI. LoadAll has to finish before such a message
 * arrives, because the lookup searches only what has been loaded and throws on an unknown id.
 */
#include "Runtime/BattleLogic/Managers/BattleEventManager.h"

#include <string>

#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::BattleEventManager)

namespace Runtime::BattleLogic::Managers {

using Data::RandomEvent::RandomEventData;
using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using Utils::LogUtil;

void BattleEventManager::OnCreated() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleOutEvent>(
        *this, &BattleEventManager::ShowEvent);
}

Engine::Routine BattleEventManager::LoadAll() {
    // The load spans frames, so the callback holds a Ref and drops records that arrive after this
    // component is gone.
    Engine::Ref<BattleEventManager> self(this);
    LogUtil::Log<BattleEventManager>("加载..");
    // Routines are built before their co_await: g++ 12 mishandles temporaries inside one.
    auto load = Utils::AssetsLoadUtil::LoadAllAssetSync<RandomEventData>(
        "Event1", [self](std::shared_ptr<Engine::DataAsset<RandomEventData>> data) {
            if (self && data)
                self->AddEventData(data->Value);
        });
    co_await std::move(load);
    LogUtil::Log<BattleEventManager>("完成!");
}

void BattleEventManager::AddEventData(RandomEventData data) {
    randomEventDatas.push_back(std::move(data));
}

void BattleEventManager::ShowEvent(const BattleEvent::BattleOutEvent& message) {
    // Other kinds of this message carry other payloads, so the type is checked before Ob is read.
    if (message.BattleOutType != BattleEvent::BattleOutEvent::BattleOutEnum::ShowEvent)
        return;
    // The pointer form of any_cast gives null on a different payload type instead of throwing; the
    // type must be exactly std::vector<int>.
    const auto* ids = std::any_cast<std::vector<int>>(&message.Ob);
    if (!ids) {
        Engine::Debug::LogAssertion("ids != null");
        throw Engine::NullReferenceError("ShowEvent carries no id list");
    }
    if (ids->empty())
        throw Engine::InvalidOperationError("ShowEvent carries an empty id list");
    // The upper bound is exclusive: three ids give an index from 0 to 2. An empty list has no
    // valid index, hence the check before.
    int index = Engine::Random::Range(0, static_cast<int>(ids->size()));
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
        UIEventDefine::InBattleUI::BattleUIType::EventShow,
        CreateEventOfId((*ids)[static_cast<std::size_t>(index)]));
}

// Searches in load order, so the first of two records with the same id wins. A miss is logged and
// then thrown.
RandomEventData BattleEventManager::CreateEventOfId(int id) const {
    for (const auto& data : randomEventDatas)
        if (data.eventId == id)
            return data;
    std::string text = std::to_string(id) + "不存在此id事件配置";
    LogUtil::Log<BattleEventManager>(text, Engine::LogType::Error);
    throw Engine::NullReferenceError(text);
}

}  // namespace Runtime::BattleLogic::Managers
