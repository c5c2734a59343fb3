/*
 * Plays a role model's animations and moves the model, keeping currentState and the animator's
 * integer parameter in step. Requests go through PlayAnimation, which turns some away depending on
 * the current state. The frame update watches for the animator falling back to idle by itself and
 * then frees the state for new hits. The two walks are routines that play Run, tween for a fixed
 * time and return to Idle.
 */
#include "Runtime/BattleLogic/Roles/AnimationObject.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Roles::AnimationObject)

namespace Runtime::BattleLogic::Roles {

namespace {

// Used both to play idle and to recognise in OnUpdate that a one-shot has ended, so the two cannot
// drift apart.
constexpr const char* IdleStateName = "0_idle";

// Takes a Ref instead of running as a member, so the routine can tell after its wait whether the
// model still exists. It must exist when the routine starts, as nothing is checked before the
// wait.
Engine::Routine MoveToRoutine(Engine::Ref<AnimationObject> self, float x) {
    self->PlayAnimation(AnimationState::Run);
    Engine::TweenSystem::MoveX(self->GetSceneObject(), x, AnimationObject::MoveDuration);
    co_await Engine::Wait(AnimationObject::MoveDuration);
    if (!self)
        co_return;
    // If the model died on the way, PlayAnimation ignores this Idle and the death pose stays.
    self->PlayAnimation(AnimationState::Idle);
}

Engine::Routine MoveBackRoutine(Engine::Ref<AnimationObject> self) {
    Engine::Transform& transform = self->RectTransform();
    transform.SetLocalRotation({0, 180, 0});
    self->PlayAnimation(AnimationState::Run);
    Engine::TweenSystem::LocalMoveX(self->GetSceneObject(), 0, AnimationObject::MoveDuration);
    co_await Engine::Wait(AnimationObject::MoveDuration);
    if (!self)
        co_return;
    // Undone only after the wait, which lasts exactly as long as the tween, so the model stays
    // turned for the whole way back.
    self->RectTransform().SetLocalRotation({0, 0, 0});
    self->PlayAnimation(AnimationState::Idle);
}

}  // namespace

void AnimationObject::OnCreate() {
    animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
}

// Looks the animator up on first need and keeps it. The result is dereferenced, so a model must
// have an Animator in its hierarchy.
Engine::Animator& AnimationObject::ResolveAnimator() {
    // A model built under an inactive parent has not had its creation step yet.
    if (!animator)
        animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    return *animator;
}

void AnimationObject::PlayAnimation(AnimationState state) {
    // Dead is final: no later request, not even Idle, gets past this point.
    if (currentState == AnimationState::Dead)
        return;
    const char* stateName = IdleStateName;
    switch (state) {
        case AnimationState::Run:
            stateName = "1_Run";
            break;
        case AnimationState::Idle:
            stateName = IdleStateName;
            break;
        // The three exclusions return before anything is played, so the running state and the
        // parameter stay as they were. Attack or Magic, in contrast, may cut a hit short.
        case AnimationState::Hurt:
            // A hit does not interrupt an attack, a spell or another hit.
            if (currentState == AnimationState::Hurt || currentState == AnimationState::Magic ||
                currentState == AnimationState::Attack)
                return;
            stateName = "3_Debuff_Stun";
            break;
        case AnimationState::Magic:
            stateName = "5_Skill_Magic";
            break;
        case AnimationState::Attack:
            stateName = "2_Attack_Magic";
            break;
        case AnimationState::Dead:
            stateName = "4_Death";
            break;
    }
    Engine::Animator& target = ResolveAnimator();
    target.Play(stateName);
    currentState = state;
    target.SetInteger(StateKey, static_cast<int>(state));
}

// Fixed times in seconds, not read from the clips; Run, Idle and Hurt share the default of 0.5.
float AnimationObject::GetAnimationTime(AnimationState state) {
    switch (state) {
        case AnimationState::Magic:
            return 0.625f;
        case AnimationState::Attack:
            return 0.4f;
        case AnimationState::Dead:
            return 0.4f;
        default:
            return 0.5f;
    }
}

Engine::Routine AnimationObject::MoveTo(float x) {
    return MoveToRoutine(Engine::Ref<AnimationObject>(this), x);
}

Engine::Routine AnimationObject::MoveBack() {
    return MoveBackRoutine(Engine::Ref<AnimationObject>(this));
}

void AnimationObject::FaceLeft(bool left) {
    Engine::Transform& transform = RectTransform();
    Engine::Vector3 scale = transform.LocalScale();
    // Taking the absolute value first makes repeated calls harmless: a scale of 2 becomes -2 and
    // stays -2 on a second call to the left, and a call to the right restores 2.
    scale.x = left ? -std::abs(scale.x) : std::abs(scale.x);
    transform.SetLocalScale(scale);
}

Engine::Transform& AnimationObject::RectTransform() const {
    return GetSceneObject().GetTransform();
}

void AnimationObject::OnUpdate() {
    Engine::Animator* current = animator.Get();
    // Reads the stored animator without looking it up, so nothing happens until one has been
    // found.
    if (!current || current->GetSceneObject().Name() != UnitRootName)
        return;
    // An attack leaves 4 in the parameter. Once the animator is back in idle, the parameter
    // becomes 0 and currentState Idle, and hits can play again. With 0 stored the check stops
    // there on later frames.
    if (current->GetInteger(StateKey) != 0 && current->CurrentStateName() == IdleStateName) {
        current->SetInteger(StateKey, 0);
        currentState = AnimationState::Idle;
    }
}

}  // namespace Runtime::BattleLogic::Roles
