#pragma once
#include "Runtime/Data/ShowValueTypeEnum.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "toolkit/StateMachineUtils/StateMachine.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}
namespace Runtime::BattleLogic::Managers {
class BuffManager;
class SkillManager;
class RoleManager;
}  // namespace Runtime::BattleLogic::Managers
namespace Runtime::GameLogic::Managers {
class SoundManager;
}

namespace Runtime::BattleLogic::ActionMachine {

// The action of one role on its turn: Preparation, Atk and Finish, each a frame routine on the
// game's routine host. The machine rests in Idle while a routine runs, so each routine's final
// change of state is a real one that starts the next step.
class RoleBattleActions {
  public:
    enum class RoleBattleActionType : int { Idle = 0, Preparation = 1, Atk = 2, Finish = 3 };

    explicit RoleBattleActions(Roles::Role& role);

    void Preparation();
    // True when the fight is over for this action; otherwise returns the machine to Idle.
    bool CheckStop();
    void ChangeState(RoleBattleActionType type) { stateMachine.ChangeState(type); }
    RoleBattleActionType CurrentState() const { return stateMachine.CurrentStateId(); }

    Engine::Routine PreparationRoutine();
    Engine::Routine AtkRoutine();
    Engine::Routine FinishRoutine();

    // The damage of one normal attack, with its critical-hit roll.
    static int GetRoleDamage(const Roles::Role& actionRole, Data::ShowValueTypeEnum& valueType);
    // The same for a given roll from 1 to 99: a critical hit when it is below the rate.
    static int GetRoleDamage(const Roles::Role& actionRole, Data::ShowValueTypeEnum& valueType, int roll);

    Managers::BuffManager& GetBuffManager() const { return *buffManager; }
    Managers::SkillManager& GetSkillManager() const { return *skillManager; }
    Managers::RoleManager& GetRoleManager() const { return *roleManager; }
    GameLogic::Managers::SoundManager& GetSoundManager() const { return *soundManager; }

  private:
    void AddStep(RoleBattleActionType type, Engine::Routine (RoleBattleActions::*routine)());

    Roles::Role& role;
    Quenda::Toolkit::StateMachineUtils::StateMachine<RoleBattleActionType> stateMachine;
    Engine::Ref<Managers::BuffManager> buffManager;
    Engine::Ref<Managers::SkillManager> skillManager;
    Engine::Ref<GameLogic::Managers::SoundManager> soundManager;
    Engine::Ref<Managers::RoleManager> roleManager;
};

}  // namespace Runtime::BattleLogic::ActionMachine
