#include "Runtime/BattleLogic/Managers/BuffManager.h"

#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::BattleLogic::Managers {

using Data::Buffs::BuffConfig;
using EventDefine::BattleEvent;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;
using Utils::LogUtil;

void BuffManager::OnCreated() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleTurnEvent>(
        *this, &BuffManager::OnHandleMessage);
}

Engine::Routine BuffManager::LoadAll() {
    Engine::Ref<BuffManager> self(this);
    originBuffs.Clear();
    LogUtil::Log<BuffManager>("加载..");
    // Routines are built before their co_await: g++ 12 mishandles temporaries inside one.
    auto load = Utils::AssetsLoadUtil::LoadAllAssetSync<BuffConfig>(
        "Buff1", [self](std::shared_ptr<Engine::DataAsset<BuffConfig>> config) {
            if (self && config)
                self->originBuffs.Add(config->Value.id, config->Value);
        });
    co_await std::move(load);
    LogUtil::Log<BuffManager>("完成!");
}

bool BuffManager::IsHero(const Roles::Role& role) const {
    auto* roles = RoleManager::Current();
    return roles && roles->PlayerRole().Get() == &role;
}

BuffManager::BuffMap& BuffManager::GetBuffs(const Roles::Role& role) {
    return IsHero(role) ? playerBuffs : enemyBuffs;
}

void BuffManager::TryTriggerBuff(Data::Buffs::BuffStep, Roles::Role& role, bool& hasBuffWork) {
    hasBuffWork = false;
    // A copy: a working buff may add buffs or end the fight, which empties the maps.
    BuffMap buffs = GetBuffs(role);
    UpdateBuffs(&role, buffs);
}

void BuffManager::TryReplace(int&, Roles::Role& role) {
    BuffMap buffs = GetBuffs(role);
    UpdateBuffs(&role, buffs);
}

void BuffManager::ClearBuffs() {
    LogUtil::Log<BuffManager>("清理!");
    playerBuffs.Clear();
    enemyBuffs.Clear();
    auto* roles = RoleManager::Current();
    UpdateBuffs(roles ? roles->PlayerRole().Get() : nullptr, playerBuffs);
    UpdateBuffs(roles ? roles->Enemy().Get() : nullptr, enemyBuffs);
}

void BuffManager::UpdateBuffs(Roles::Role* role, const BuffMap& buffs) {
    EventDefine::UIEventDefine::InBattleUI::UpdateBuff::SendEventMessage(Engine::Ref<Roles::Role>(role),
                                                                         buffs);
}

void BuffManager::OnHandleMessage(const BattleEvent::BattleTurnEvent& m) {
    if (m.TurnType == TurnTypeEnum::Win || m.TurnType == TurnTypeEnum::Defeat)
        ClearBuffs();
}

}  // namespace Runtime::BattleLogic::Managers
