/*
 * Loads buff definitions, icons and the icon template, then tracks the active buffs in two maps,
 * one for the hero and one for the enemy. AddBuff turns a definition into a loader in the holder's
 * map; TryTriggerBuff and TryReplace later walk a copy of that map and let each loader act.
 * Changes are sent to the UI as an event carrying the role and its map. RoleManager decides which
 * map a role uses and whether the fight is over, and a Win or Defeat turn event empties both maps.
 * LoadAll has to finish before buffs are added or icon items are taken.
 */
#include "Runtime/BattleLogic/Managers/BuffManager.h"

#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/assets/SpriteSheetAsset.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::BattleLogic::Managers {

using Data::Buffs::BuffConfig;
using EventDefine::BattleEvent;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;
using Extensions::RoleExtensions;
using Utils::LogUtil;

void BuffManager::OnCreated() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleTurnEvent>(
        *this, &BuffManager::OnHandleMessage);
    Engine::Ref<Engine::SceneObject> self(&GetSceneObject());
    // The pool exists before LoadAll has run, so its factory looks for the template when an item
    // is made, not here. The other callbacks test the item first, because a scene object can be
    // destroyed while the pool still holds its entry.
    buffPool = std::make_unique<Engine::ObjectPool<PooledBuff>>(
        [this, self] {
            if (!buffTemplate || !self)
                throw Engine::NullReferenceError("BuffManager: no buff icon template \"Buff\"");
            auto pooled = std::make_unique<PooledBuff>();
            pooled->item = Engine::Ref<Engine::SceneObject>(&buffTemplate->Instantiate(self.Get()));
            return pooled;
        },
        [](PooledBuff& p) {
            if (p.item)
                p.item->SetActive(true);
        },
        [](PooledBuff& p) {
            if (p.item)
                p.item->SetActive(false);
        },
        [](PooledBuff& p) {
            if (p.item)
                Engine::World::Current().Destroy(*p.item);
        },
        true, 10, 10000);
}

// From here on BuffPool throws instead of handing out items of a manager that is going away.
void BuffManager::OnDestroyed() {
    buffPool.reset();
}

Engine::Routine BuffManager::LoadAll() {
    // The manager may be destroyed while the routine is suspended. This reference turns null then,
    // and it is tested after the wait and inside the load callback.
    Engine::Ref<BuffManager> self(this);
    // Emptied first because AddBuffData refuses a repeated id: a second LoadAll would otherwise
    // fail on its first record.
    originBuffs.Clear();
    LogUtil::Log<BuffManager>("加载..");
    // Routines are built before their co_await: g++ 12 mishandles temporaries inside one.
    auto load = Utils::AssetsLoadUtil::LoadAllAssetSync<BuffConfig>(
        "Buff1", [self](std::shared_ptr<Engine::DataAsset<BuffConfig>> config) {
            if (self && config)
                self->AddBuffData(config->Value);
        });
    co_await std::move(load);
    if (!self)
        co_return;
    // A missing sheet is tolerated: the buffs still work and BuffIcon returns null for them.
    if (auto sheet = Utils::AssetsLoadUtil::LoadAsset<Engine::SpriteSheetAsset>("StatusIcons"))
        self->AddBuffIcons(sheet->Sprites);
    self->buffTemplate = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("Buff");
    LogUtil::Log<BuffManager>("完成!");
}

// Cuts "Buff" out of the sprite's name and reads the rest as the id: "Buff12" becomes "12" and is
// stored under 12. If two sprites give the same id, the later one stays.
void BuffManager::AddBuffIcons(const std::vector<std::shared_ptr<Engine::SpriteAsset>>& sprites) {
    for (const auto& sprite : sprites) {
        if (!sprite)
            continue;
        std::string name = sprite->Name();
        const auto at = name.find("Buff");
        if (at == std::string::npos)
            continue;
        name.erase(at, 4);
        try {
            std::size_t used = 0;
            const int id = std::stoi(name, &used);
            // stoi stops at the first character that is no digit, so the whole rest must have been
            // used: "Buff12a" leaves "12a", of which only 2 of 3 characters are read, and is
            // skipped.
            if (used == name.size())
                buffIcons[id] = sprite;
        } catch (const std::exception&) {
            // Not a buff's icon ("BuffFrame" and the like): left out.
        }
    }
}

std::shared_ptr<const Engine::Asset> BuffManager::BuffIcon(int buffId) const {
    auto it = buffIcons.find(buffId);
    return it == buffIcons.end() ? nullptr : it->second;
}

Engine::ObjectPool<BuffManager::PooledBuff>& BuffManager::BuffPool() {
    if (!buffPool)
        throw Engine::NullReferenceError("BuffManager: the icon pool is gone");
    return *buffPool;
}

void BuffManager::AddBuffData(const BuffConfig& config) {
    originBuffs.Add(config.id, config);  // a second record with the same id fails the load
}

// Compares by identity, not by type. Without a RoleManager the answer is false, so GetBuffs then
// picks the enemy map. Current() is used since this can run while the scene is being taken down.
bool BuffManager::IsHero(const Roles::Role& role) const {
    auto* roles = RoleManager::Current();
    return roles && roles->PlayerRole().Get() == &role;
}

bool BuffManager::FightOver() const {
    auto* roles = RoleManager::Current();
    return roles && roles->IsFightOver();
}

// Returns the live map, not a copy; callers that run buffs must copy it before iterating.
BuffManager::BuffMap& BuffManager::GetBuffs(const Roles::Role& role) {
    return IsHero(role) ? playerBuffs : enemyBuffs;
}

// Does nothing for a dead role or after the fight. Otherwise the UI update and the sound follow
// whether the buff is new or was already held.
void BuffManager::AddBuff(int buffId, int layer, Roles::Role& role) {
    if (RoleExtensions::IsDead(role))
        return;
    BuffConfig copy = originBuffs.At(buffId);
    // A killing skill's later effects: the fight is over and its buffs are gone.
    if (FightOver())
        return;
    BuffMap& map = GetBuffs(role);
    if (auto* present = map.Find(copy.id))
        (*present)->Add(layer);
    else
        map.Add(copy.id, std::make_shared<Data::Buffs::BuffLoader>(copy, layer));
    UpdateBuffs(&role, map);
    PlaySound(copy);
}

void BuffManager::TryTriggerBuff(Data::Buffs::BuffStep buffStep, Roles::Role& role, bool& hasBuffWork) {
    // Reset here, so the caller's earlier value cannot pass for a result of this step.
    hasBuffWork = false;
    // A copy: a working buff may add buffs or end the fight, which empties the maps. Once the
    // fight is over (a buff killed its holder, or set off a skill that killed the other side) the
    // rest of the copy holds buffs that are cleared or about to be: none of them works or shows.
    BuffMap buffs = GetBuffs(role);
    // The copied map shares its loaders with the live one, so changes to a loader's state are
    // kept. A buff added during the walk is not in the copy and first works at a later step.
    for (auto& [id, loader] : buffs) {
        if (FightOver())
            return;
        loader->TryWork(buffStep, role, hasBuffWork);
    }
    if (!FightOver())
        UpdateBuffs(&role, GetBuffs(role));
}

// Each loader gets the same remainHurt, so a later shield meets only what earlier ones left: of 10
// hurt, if the first absorbs 6, the next sees 4. The walk does not stop at 0. If the fight ends
// midway, remainHurt stays as it was left.
void BuffManager::TryReplace(int& remainHurt, Roles::Role& role) {
    BuffMap buffs = GetBuffs(role);
    for (auto& [id, loader] : buffs) {
        if (FightOver())
            return;
        loader->TryReplace(role, remainHurt);
    }
    if (!FightOver())
        UpdateBuffs(&role, GetBuffs(role));
}

void BuffManager::ClearBuffs() {
    LogUtil::Log<BuffManager>("清理!");
    playerBuffs.Clear();
    enemyBuffs.Clear();
    // Both maps are already empty here, so the two updates clear the display of each side. Either
    // role may be gone by now, in which case the event carries a null reference.
    auto* roles = RoleManager::Current();
    UpdateBuffs(roles ? roles->PlayerRole().Get() : nullptr, playerBuffs);
    UpdateBuffs(roles ? roles->Enemy().Get() : nullptr, enemyBuffs);
}

void BuffManager::UpdateBuffs(Roles::Role* role, const BuffMap& buffs) {
    EventDefine::UIEventDefine::InBattleUI::UpdateBuff::SendEventMessage(Engine::Ref<Roles::Role>(role),
                                                                         buffs);
}

void BuffManager::PlaySound(const BuffConfig& buff) {
    auto& sound = GameLogic::Managers::SoundManager::Instance();
    if (buff.buffType == Data::Buffs::BuffType::Debuff)
        sound.PlaySound(sound.DeBuffClip(), 0.3f);
    else
        sound.PlaySound(sound.BuffClip(), 1.0f);
}

// Other turn types leave the buffs alone, so they last from turn to turn within one fight.
void BuffManager::OnHandleMessage(const BattleEvent::BattleTurnEvent& m) {
    if (m.TurnType == TurnTypeEnum::Win || m.TurnType == TurnTypeEnum::Defeat)
        ClearBuffs();
}

}  // namespace Runtime::BattleLogic::Managers
