#pragma once
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StateMachineUtils/StateMachine.h"

namespace Runtime::BattleLogic::Managers {

class RoleManager;

// The beat of one fight: the enemy runs in, then turns (hero acts, enemy acts) until a side dies,
// then victory or defeat. It computes no action: it sends Player or Enemy and learns from Next
// that the action is over. Every pause is a delayed action, so it follows the time scale.
class TurnManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<TurnManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "TurnManager")

    enum class TurnType : int { None = 0, Init = 1, Start = 2, Player = 3, Enemy = 4, Finish = 5 };

    static constexpr int DelayMillisecond = 300;
    static constexpr int WinRewardMillisecond = 1500;
    static constexpr int ShowSkillMillisecond = 3000;
    static constexpr int DefeatMillisecond = 2000;
    // From this turn on every action starts with a blow of fatigue that grows each turn, so that
    // a fight neither side can win (shields that stop every blow, healing that undoes them) ends.
    static constexpr int FatigueTurn = 30;
    static constexpr int FatiguePercentPerTurn = 5;
    static constexpr const char* FatigueRecord = "久战力竭";
    // The fatigue of an action in this turn, for a role of this maximum life: none before
    // FatigueTurn, then FatiguePercentPerTurn percent of it more each turn, at least 1.
    static int FatigueDamage(int turn, int maxHp);

    TurnType CurrentTurnType() const { return currentTurnType; }
    int CurrentTurnCount() const { return currentTurnCount; }
    bool IsBattleTurn() const;

    void OnBattleTurn(const EventDefine::BattleEvent::BattleTurnEvent& turnEvent);
    void OnRoleDead(const EventDefine::BattleEvent::BattleInEvent::RoleDead& message);
    void DelayChange(int time, TurnType turnType);

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;

  private:
    Engine::Routine InitBattleRoutine();
    void OnWin();
    void OnDefeat();
    void Enter(TurnType type);

    TurnType currentTurnType = TurnType::None;
    int currentTurnCount = 0;
    Quenda::Toolkit::StateMachineUtils::StateMachine<TurnType> machine;
    Engine::Ref<RoleManager> roleManager;
};

}  // namespace Runtime::BattleLogic::Managers

ENGINE_ENUM_NAMES(Runtime::BattleLogic::Managers::TurnManager::TurnType, {None, "None"}, {Init, "Init"},
                  {Start, "Start"}, {Player, "Player"}, {Enemy, "Enemy"}, {Finish, "Finish"})
