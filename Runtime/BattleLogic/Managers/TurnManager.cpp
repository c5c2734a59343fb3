/*
 * Drives a fight through its turns with a state machine. EnterRequest leads to Init, where the
 * enemy runs in, then to Start and Player; each Next event moves on from Player to Enemy, and from
 * Enemy back to Start for a new round. Entering Player or Enemy announces that turn on the event
 * bus, and the pauses between steps go through DelayActionManager. The first death switches to
 * Finish, from where a win leads by delayed steps to the reward, the shop and the idle None state.
 */
#include "Runtime/BattleLogic/Managers/TurnManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/DelayActionManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StateMachineUtils/StateMachineExtension.h"

namespace Runtime::BattleLogic::Managers {

using EventDefine::BattleEvent;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;
using BattleOutEnum = BattleEvent::BattleOutEvent::BattleOutEnum;
using Quenda::Toolkit::EventUtils::TypeEventSystem;
using Quenda::Toolkit::StateMachineUtils::StateMachineExtension;

void TurnManager::OnCreated() {
    currentTurnType = TurnType::None;
    // Kept as a plain pointer and used by later events, so RoleManager has to live at least as
    // long as this component.
    roleManager = &RoleManager::Instance();
    for (TurnType type : {TurnType::None, TurnType::Init, TurnType::Start, TurnType::Player, TurnType::Enemy,
                          TurnType::Finish})
        StateMachineExtension::AddState(machine, type).OnEnter([this, type] { Enter(type); });
    auto& bus = TypeEventSystem::Instance();
    bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &TurnManager::OnBattleTurn);
    bus.Subscribe<BattleEvent::BattleInEvent::RoleDead>(*this, &TurnManager::OnRoleDead);
    // The machine starts last, when its states and the bus subscriptions are in place.
    machine.StartState(TurnType::None);
}

// Finish is left out, so the answer turns false at the first death, before the Win or Defeat event
// is sent.
bool TurnManager::IsBattleTurn() const {
    return currentTurnType == TurnType::Init || currentTurnType == TurnType::Start ||
           currentTurnType == TurnType::Player || currentTurnType == TurnType::Enemy;
}

void TurnManager::Enter(TurnType type) {
    // Set before anything is sent, because a listener may ask for the turn or answer with Next
    // during the send, and OnBattleTurn chooses the following state from this value.
    currentTurnType = type;
    switch (type) {
        case TurnType::Init:
            currentTurnCount = 0;
            // The routine runs on GameManager, not on this component, and can therefore outlast
            // it; InitBattleRoutine checks for that after its wait.
            GameLogic::Managers::GameManager::Instance().StartRoutine(InitBattleRoutine());
            break;
        case TurnType::Start:
            // Init sets the count to 0, so the first round is 1. The hero's and the enemy's turn
            // in one round share the same number.
            ++currentTurnCount;
            EventDefine::UIEventDefine::InBattleUI::UpdateTurnAmount::SendEventMessage(currentTurnCount);
            // Testing for equality shows the warning once per fight, in the first round that deals
            // fatigue damage.
            if (currentTurnCount == FatigueTurn)
                EventDefine::UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
                    EventDefine::UIEventDefine::InBattleUI::BattleUIType::SendMessageInfo,
                    std::string("久战不下:从本回合起,双方每次行动先受力竭伤害,逐回合加重"));
            DelayChange(DelayMillisecond, TurnType::Player);
            break;
        case TurnType::Player:
            BattleEvent::BattleTurnEvent::SendEventMessage(TurnTypeEnum::Player);
            break;
        case TurnType::Enemy:
            BattleEvent::BattleTurnEvent::SendEventMessage(TurnTypeEnum::Enemy);
            break;
        case TurnType::None:
        case TurnType::Finish:
            break;
    }
}

int TurnManager::FatigueDamage(int turn, int maxHp) {
    if (turn < FatigueTurn)
        return 0;
    // The factor is 1 in round FatigueTurn and 3 two rounds later. If the rate were 5 percent, 200
    // maximum health would then lose 200 * 15 / 100 = 30.
    const long long percent = static_cast<long long>(turn - FatigueTurn + 1) * FatiguePercentPerTurn;
    // The product is formed in long long so that large health values don't overflow. Division
    // rounds down, so 10 health at 5 percent would give 0; the clamp raises that to 1, and it does
    // the same for zero or negative health.
    return static_cast<int>(std::clamp<long long>(std::max(0, maxHp) * percent / 100, 1, INT_MAX));
}

void TurnManager::DelayChange(int time, TurnType turnType) {
    // The component may be destroyed before the delay has run out, so the action checks the Ref
    // before it touches the machine.
    Engine::Ref<TurnManager> self(this);
    DelayActionManager::Instance().DelayWork(time, [self, turnType] {
        if (self)
            self->machine.ChangeState(turnType);
    });
}

Engine::Routine TurnManager::InitBattleRoutine() {
    Engine::Ref<TurnManager> self(this);
    Engine::Ref<Roles::EnemyRole> enemy = roleManager->Enemy();
    // With no enemy the entrance is skipped and the fight still moves on to Start.
    if (enemy)
        co_await enemy->RunIn();
    // The wait above can span the destruction of this component, so no member may be read until
    // this check has passed.
    if (!self)
        co_return;
    if (auto hero = self->roleManager->PlayerRole())
        hero->AnimationControl->PlayAnimation(Roles::AnimationState::Idle);
    // The background stops after the enemy's entrance has finished, not when it begins.
    BackgroundLogic::BgManager::Instance().StopBg();
    self->DelayChange(DelayMillisecond, TurnType::Start);
}

void TurnManager::OnBattleTurn(const BattleEvent::BattleTurnEvent& turnEvent) {
    switch (turnEvent.TurnType) {
        case TurnTypeEnum::Next:
            // A round is thus Start, Player, Enemy, and the return to Start raises the round
            // count.
            machine.ChangeState(currentTurnType == TurnType::Player ? TurnType::Enemy : TurnType::Start);
            break;
        case TurnTypeEnum::EnterRequest:
            machine.ChangeState(TurnType::Init);
            break;
        default:
            break;
    }
}

void TurnManager::OnRoleDead(const BattleEvent::BattleInEvent::RoleDead& message) {
    // A fight ends once: a death after the first (the other side falling to a last blow) changes
    // nothing.
    if (currentTurnType == TurnType::Finish)
        return;
    // The state changes before any outcome is announced, so a death reported while listeners
    // handle that event is stopped by the check above.
    machine.ChangeState(TurnType::Finish);
    // A dead role that is not an EnemyRole counts as the hero's defeat.
    if (message.Role.As<Roles::EnemyRole>())
        OnWin();
    else
        OnDefeat();
}

void TurnManager::OnWin() {
    BackgroundLogic::BgManager::Instance().SetDeadEnemy(roleManager->Enemy());
    BattleEvent::BattleTurnEvent::SendEventMessage(TurnTypeEnum::Win);
    auto& delay = DelayActionManager::Instance();
    // This action captures nothing and works through the singletons, so it doesn't depend on this
    // component still existing.
    delay.DelayWork(WinRewardMillisecond, [] {
        auto& sound = GameLogic::Managers::SoundManager::Instance();
        sound.PlaySound(sound.WinClip(), 0.5f);
        // LayerAdd goes out before IsWin is asked, so the won layer has been announced by the time
        // the level's end is decided.
        BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::LayerAdd);
        auto& battle = BattleManager::Instance();
        if (battle.IsWin())
            battle.Win();
        else
            BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Upgrade);
    });
    Engine::Ref<TurnManager> self(this);
    // Both delays are counted from the win rather than from each other, so the order of reward and
    // shop rests on the two constants.
    delay.DelayWork(ShowSkillMillisecond, [self] {
        // The shop follows only a fight that does not end the level: closing it would save the
        // finished run and play its end a second time.
        if (!BattleManager::Instance().IsWin())
            BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::ShowSkill);
        if (self)
            self->machine.ChangeState(TurnType::None);
    });
}

void TurnManager::OnDefeat() {
    auto& sound = GameLogic::Managers::SoundManager::Instance();
    sound.PlaySound(sound.DefeatClip(), 1.0f);
    // SkillManager releases its handles on this event, so after a defeat they stay in place until
    // the delay is over, whereas Win is sent at once.
    DelayActionManager::Instance().DelayWork(
        DefeatMillisecond, [] { BattleEvent::BattleTurnEvent::SendEventMessage(TurnTypeEnum::Defeat); });
}

}  // namespace Runtime::BattleLogic::Managers
