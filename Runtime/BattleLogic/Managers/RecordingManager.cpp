/*
 * Listens for hit-point changes on the event bus and turns each into a sentence for the battle
 * log. OnRecord picks the wording by sign and by whether a cure caused the change, and adds damage
 * to enemies to a sum per record name. Buff records arrive as an event of their own and end as a
 * log line. The sums go out to the UI after a hit-point record and after a battle-out event.
 */
#include "Runtime/BattleLogic/Managers/RecordingManager.h"

#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/IntMath.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::RecordingManager)

namespace Runtime::BattleLogic::Managers {

using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using UiType = UIEventDefine::InBattleUI::BattleUIType;

namespace {
bool IsHero(const RecordingManager::RecordEvent& e) {
    return dynamic_cast<const Roles::PlayerRole*>(e.Role.Get());
}
bool IsEnemy(const RecordingManager::RecordEvent& e) {
    return dynamic_cast<const Roles::EnemyRole*>(e.Role.Get());
}
std::string Magnitude(int value) {
    // The smallest int has no positive counterpart; its magnitude is written as is.
    long long v = value;
    return std::to_string(v < 0 ? -v : v);
}
void SendLine(std::string line) {
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(UiType::SendMessageInfo, std::move(line));
}
}  // namespace

void RecordingManager::OnCreated() {
    // Just the current instance subscribes; a second one would write each line twice.
    if (Current() != this)
        return;
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<RecordEvent>(*this, &RecordingManager::OnRecord);
    bus.Subscribe<BattleEvent::BattleInEvent::RecordBuffEvent>(*this, &RecordingManager::OnRecordBuff);
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &RecordingManager::OnBattleOut);
}

void RecordingManager::OnRecord(const RecordEvent& e) {
    SendInfo(e);
    // The statistics take damage to enemies alone: damage to the hero, heals and the drop caused
    // by a cure above the maximum are left out.
    if (IsEnemy(e) && e.Value < 0 && !e.FromCure)
        RecordPlayer(e);
    PublishRecords();
}

// Buff changes get a log line but do not enter the sums.
void RecordingManager::OnRecordBuff(const BattleEvent::BattleInEvent::RecordBuffEvent& e) {
    SendBuffInfo(e);
}

void RecordingManager::SendInfo(const RecordEvent& e) {
    // A trim has a negative value too, so it must be tested before the damage case. A value of 0
    // is reported as damage of 0.
    if (e.FromCure && e.Value < 0)
        SendTrimInfo(e);
    else if (e.Value <= 0)
        SendDamageInfo(e);
    else
        SendCureInfo(e);
}

// A heal of a role above its lowered maximum brings it down: no one dealt that damage.
void RecordingManager::SendTrimInfo(const RecordEvent& e) {
    SendLine((IsHero(e) ? "我的生命值超出上限,回落了" : "敌人的生命值超出上限,回落了") + Magnitude(e.Value) +
             "点");
}

void RecordingManager::SendDamageInfo(const RecordEvent& e) {
    // Fatigue is no one's blow.
    if (e.RecordName == TurnManager::FatigueRecord)
        SendLine((IsHero(e) ? "我因" : "敌人因") + e.RecordName + "受到了" + Magnitude(e.Value) + "伤害");
    else if (IsHero(e))
        SendLine("敌人使用" + e.RecordName + "对我造成了" + Magnitude(e.Value) + "伤害");
    else
        SendLine("我使用" + e.RecordName + "对敌人造成了" + Magnitude(e.Value) + "伤害");
}

void RecordingManager::SendCureInfo(const RecordEvent& e) {
    SendLine((IsHero(e) ? "我使用" : "敌人使用") + e.RecordName + "恢复了" + std::to_string(e.Value) +
             "点生命值");
}

void RecordingManager::SendBuffInfo(const RecordEvent& e) {
    std::string who = IsHero(e) ? "我" : "敌人";
    if (e.Value > 0)
        SendLine(who + "因为" + e.RecordName + "治愈了" + std::to_string(e.Value) + "生命值");
    else
        SendLine(who + "因为" + e.RecordName + "受到了" + std::to_string(e.Value) + "伤害");
}

// Sums keep the sign of the damage: hits of -5 and -7 under one name are stored as -12.
void RecordingManager::RecordPlayer(const RecordEvent& e) {
    if (int* sum = playerCurrentRecording.Find(e.RecordName))
        *sum = Engine::IntMath::Add(*sum, e.Value);
    else
        playerCurrentRecording.Add(e.RecordName, e.Value);
}

void RecordingManager::OnBattleOut(const BattleEvent::BattleOutEvent& m) {
    // Other kinds of battle-out event leave the sums standing. Publishing follows the clearing, so
    // the UI receives the emptied records.
    if (m.BattleOutType == BattleEvent::BattleOutEvent::BattleOutEnum::Next)
        ClearCurrent();
    PublishRecords();
}

void RecordingManager::PublishRecords() {
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(UiType::UpdateRecord, playerCurrentRecording);
}

}  // namespace Runtime::BattleLogic::Managers
