#pragma once
#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/Buffs/BuffStep.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Runtime::BattleLogic::Managers {
class SkillManager;
}
namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::Data::Buffs {

// One active buff of a role, with its own copy of the definition. Entries whose layers have
// run out stay with their role until the fight ends and do nothing more.
class BuffLoader {
  public:
    ENGINE_TYPE_NAME("Runtime.Data.Buffs", "BuffLoader")

    BuffLoader(BuffConfig buff, int layer);

    BuffConfig Buff;
    int Layer = 0;

    bool CanClear() const { return Layer <= 0; }

    // Heals or damages the holder at the buff's own step, then decays; sets hasBuff when it did.
    void TryWork(BuffStep step, BattleLogic::Roles::Role& role, bool& hasBuff);
    // A shield absorbs what it can of remain; partly used layers are lost.
    void TryReplace(BattleLogic::Roles::Role& role, int& remain);
    void TryClear(BattleLogic::Roles::Role& role);
    // Stacks for a stackable buff only.
    void Add(int layer);

  private:
    Engine::Ref<BattleLogic::Managers::SkillManager> skillManager;
};

}  // namespace Runtime::Data::Buffs
