/*
 * Brings a new enemy onto the field and lets it act on its beat. The constructor mirrors the model
 * and subscribes to turn events; PlayAction filters these down to the Enemy beat and to the enemy
 * the role manager currently holds, then hands over to BattleActions. RunIn is independent of the
 * turns: it only moves and animates the model.
 */
#include "Runtime/BattleLogic/Roles/EnemyRole.h"

#include "Runtime/BattleLogic/ActionMachine/RoleBattleActions.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "engine/tween/TweenSystem.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::BattleLogic::Roles {

using EventDefine::BattleEvent;

namespace {
Engine::Routine RunInRoutine(Engine::Ref<EnemyRole> role) {
    if (!role || !role->GetSceneObject())
        co_return;
    const float home = role->AnimationControl ? role->AnimationControl->HomeX() : 0.0f;
    Engine::TweenSystem::LocalMoveX(*role->GetSceneObject(), home, EnemyRole::RunInSeconds)
        .SetEase(Engine::Ease::Linear);
    role->AnimationControl->PlayAnimation(AnimationState::Run);
    co_await Engine::Wait(EnemyRole::RunInSeconds);
    // The role can be gone after the wait, so the Ref is tested again before use.
    if (!role)
        co_return;
    role->AnimationControl->PlayAnimation(AnimationState::Idle);
}
}  // namespace

EnemyRole::EnemyRole(Engine::SceneObject& sceneObject) : Role(sceneObject) {
    // The Role constructor has already looked up AnimationControl, which is empty for a model
    // without that component.
    if (AnimationControl)
        AnimationControl->FaceLeft(true);
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleTurnEvent>(
        *this, &EnemyRole::PlayAction);
}

void EnemyRole::PlayAction(const BattleEvent::BattleTurnEvent& m) {
    if (m.TurnType != BattleEvent::BattleTurnEvent::TurnTypeEnum::Enemy)
        return;
    // A replaced enemy keeps its subscription until it is disposed, but no longer fights.
    auto* roleManager = Managers::RoleManager::Current();
    if (!roleManager || roleManager->Enemy().Get() != this)
        return;
    BattleActions->Preparation();
}

Engine::Routine EnemyRole::RunIn() {
    return RunInRoutine(Engine::Ref<EnemyRole>(this));
}

}  // namespace Runtime::BattleLogic::Roles
