#pragma once
#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/Buffs/BuffLoader.h"
#include "Runtime/Data/Buffs/BuffStep.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::BattleLogic::Managers {

// The buff definitions of the battle scene and the active buffs of both sides. Buffs work at
// their holder's steps, shields absorb inside Injured, and every buff goes when a fight ends.
class BuffManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<BuffManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "BuffManager")

    using BuffMap = EventDefine::UIEventDefine::InBattleUI::UpdateBuff::BuffMap;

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

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;

  private:
    bool IsHero(const Roles::Role& role) const;

    Quenda::Toolkit::OrderedMap<int, Data::Buffs::BuffConfig> originBuffs;
    BuffMap playerBuffs;
    BuffMap enemyBuffs;
};

}  // namespace Runtime::BattleLogic::Managers
