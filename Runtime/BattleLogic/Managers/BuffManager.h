#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/Buffs/BuffLoader.h"
#include "Runtime/Data/Buffs/BuffStep.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Engine {
class Asset;
class SpriteAsset;
class ObjectTemplate;
}  // namespace Engine
namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::BattleLogic::Managers {

// The buff definitions of the battle scene and the active buffs of both sides. Buffs work at
// their holder's steps, shields absorb inside Injured, and every buff goes when a fight ends.
// It also holds what the role bars show of them: the icon of each buff id ("StatusIcons") and
// the pool of icon items made from the template "Buff".
class BuffManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<BuffManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "BuffManager")

    using BuffMap = EventDefine::UIEventDefine::InBattleUI::UpdateBuff::BuffMap;
    // One icon item of the pool, an instance of the template "Buff"; the role bars that show
    // it give it its behaviour.
    struct PooledBuff {
        Engine::Ref<Engine::SceneObject> item;
    };

    Engine::Routine LoadAll();
    void AddBuffData(const Data::Buffs::BuffConfig& config);
    const Quenda::Toolkit::OrderedMap<int, Data::Buffs::BuffConfig>& OriginBuffs() const {
        return originBuffs;
    }

    BuffMap& GetBuffs(const Roles::Role& role);
    // A buff the role already holds only stacks, and only when it is stackable.
    void AddBuff(int buffId, int layer, Roles::Role& role);
    // Buffs of the step work and decay; hasBuffWork tells whether one dealt or healed.
    void TryTriggerBuff(Data::Buffs::BuffStep buffStep, Roles::Role& role, bool& hasBuffWork);
    // The role's shields absorb from remainHurt, in order of addition.
    void TryReplace(int& remainHurt, Roles::Role& role);
    void ClearBuffs();
    void UpdateBuffs(Roles::Role* role, const BuffMap& buffs);
    void PlaySound(const Data::Buffs::BuffConfig& buff);
    void OnHandleMessage(const EventDefine::BattleEvent::BattleTurnEvent& m);

    // The picture of a buff id, or none.
    std::shared_ptr<const Engine::Asset> BuffIcon(int buffId) const;
    const std::map<int, std::shared_ptr<const Engine::Asset>>& BuffIcons() const { return buffIcons; }
    // Icon items: a new one is a copy of the template "Buff", shown while taken and hidden once
    // released. Throws NullReferenceError before LoadAll has loaded it.
    Engine::ObjectPool<PooledBuff>& BuffPool();
    // Takes the icons of the sheet's sprites named "Buff<id>"; other sprites are left out.
    void AddBuffIcons(const std::vector<std::shared_ptr<Engine::SpriteAsset>>& sprites);

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    bool IsHero(const Roles::Role& role) const;
    bool FightOver() const;

    Quenda::Toolkit::OrderedMap<int, Data::Buffs::BuffConfig> originBuffs;
    BuffMap playerBuffs;
    BuffMap enemyBuffs;
    std::map<int, std::shared_ptr<const Engine::Asset>> buffIcons;
    std::shared_ptr<const Engine::ObjectTemplate> buffTemplate;
    std::unique_ptr<Engine::ObjectPool<PooledBuff>> buffPool;
};

}  // namespace Runtime::BattleLogic::Managers
