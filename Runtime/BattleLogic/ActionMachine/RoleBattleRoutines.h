#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::BattleLogic::ActionMachine {

// The three step routines of a role's action. They hold the role by Ref: a role disposed while
// a routine waits (its scene left) ends the routine at its next step.
class RoleBattleRoutines {
  public:
    RoleBattleRoutines() = delete;

    static Engine::Routine PreparationRoutine(Engine::Ref<Roles::Role> role);
    static Engine::Routine AtkRoutine(Engine::Ref<Roles::Role> role);
    static Engine::Routine FinishRoutine(Engine::Ref<Roles::Role> role);

    static constexpr float BuffWorkSeconds = 0.5f;
    static constexpr float StepPauseSeconds = 0.2f;
    static constexpr float AttackPauseSeconds = 0.2f;
};

}  // namespace Runtime::BattleLogic::ActionMachine
