/*
 * Plays the animator states of a role model, walks the model with tweens and shoves its rig when a
 * blow lands. State changes pass through PlayAnimation, which may refuse one depending on
 * currentState, then starts the animator state and mirrors it in an integer parameter. OnUpdate
 * closes the loop: it puts currentState back to Idle once the animator has returned to its idle
 * state. The walking routines start a tween, wait out its duration and then ask PlayAnimation for
 * Idle. MoveBack needs the home that SetStagePlace stored.
 */
#include "Runtime/BattleLogic/Roles/AnimationObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <tuple>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Roles::AnimationObject)

namespace Runtime::BattleLogic::Roles {

namespace {

constexpr const char* IdleStateName = "0_idle";

// Holds a Ref because the model can be destroyed during the wait; the test after it must stay
// ahead of any further use of self. The wait equals the tween's length, so Idle starts as the walk
// ends.
Engine::Routine MoveToRoutine(Engine::Ref<AnimationObject> self, float x) {
    self->PlayAnimation(AnimationState::Run);
    Engine::TweenSystem::MoveX(self->GetSceneObject(), x, AnimationObject::MoveDuration);
    co_await Engine::Wait(AnimationObject::MoveDuration);
    if (!self)
        co_return;
    self->PlayAnimation(AnimationState::Idle);
}

Engine::Routine MoveBackRoutine(Engine::Ref<AnimationObject> self) {
    Engine::Transform& transform = self->RectTransform();
    transform.SetLocalRotation({0, 180, 0});
    self->PlayAnimation(AnimationState::Run);
    // The home is a local x, hence LocalMoveX here, while MoveTo receives a world x and uses
    // MoveX.
    Engine::TweenSystem::LocalMoveX(self->GetSceneObject(), self->HomeX(), AnimationObject::MoveDuration);
    co_await Engine::Wait(AnimationObject::MoveDuration);
    if (!self)
        co_return;
    self->RectTransform().SetLocalRotation({0, 0, 0});
    self->PlayAnimation(AnimationState::Idle);
}

}  // namespace

void AnimationObject::OnCreate() {
    animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
}

Engine::Animator& AnimationObject::ResolveAnimator() {
    // A model built under an inactive parent has not had its creation step yet.
    if (!animator)
        animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    return *animator;
}

// Only Hurt yields to a running action; the other states replace whatever plays, unless it is
// Dead. A refused request returns before the animator, currentState or the parameter is touched.
// For example, Hurt during Attack is dropped, but Attack during Hurt takes over.
void AnimationObject::PlayAnimation(AnimationState state) {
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
        case AnimationState::Victory:
            stateName = VictoryStateName;
            break;
    }
    Engine::Animator& target = ResolveAnimator();
    if (state == AnimationState::Victory)
        EnsureVictoryState(target);
    target.Play(stateName);
    currentState = state;
    // Run is written as 0, the same value OnUpdate treats as nothing to hand back, so a running
    // model is not reset there.
    target.SetInteger(StateKey, static_cast<int>(state));
}

void AnimationObject::EnsureVictoryState(Engine::Animator& target) {
    if (target.HasState(VictoryStateName))
        return;
    constexpr float length = 1.2f;
    target.AddState({VictoryStateName, length, true, ""});
    auto* player = target.GetSceneObject().GetComponent<Engine::ClipPlayer>();
    if (!player)
        return;
    // Two hops with a squash on each landing, then a breath of rest.
    Engine::AnimationClip clip(VictoryStateName, length, true, true);
    Engine::AnimationClip::Track hop{"", Engine::AnimationClip::Channel::Position, {}};
    for (auto [t, y] : {std::pair{0.0f, 0.0f}, {0.18f, 34.0f}, {0.36f, 0.0f}, {0.54f, 24.0f}, {0.72f, 0.0f}})
        hop.keys.push_back({t, {0, y, 0, 0}});
    Engine::AnimationClip::Track squash{"", Engine::AnimationClip::Channel::Scale, {}};
    // The wide, low keys at 0.36 and 0.72 match the landings of the hop track; after the last key
    // at 0.82 the clip rests for 0.38 of its 1.2 seconds.
    for (auto [t, x, y] : {std::tuple{0.0f, 1.0f, 1.0f},
                           {0.06f, 0.94f, 1.08f},
                           {0.36f, 1.1f, 0.9f},
                           {0.42f, 0.96f, 1.06f},
                           {0.72f, 1.08f, 0.92f},
                           {0.82f, 1.0f, 1.0f}})
        squash.keys.push_back({t, {x, y, 0, 0}});
    clip.AddTrack(std::move(hop), VictoryStateName);
    clip.AddTrack(std::move(squash), VictoryStateName);
    player->AddClip(std::move(clip));
}

// These times are fixed here, not read from the animator, so changing a clip's length does not
// change them.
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

void AnimationObject::SetStagePlace(float x, const Stage::ModelExtent& scaled) {
    homeX = x;
    extent = scaled;
}

void AnimationObject::Impact(float holdSeconds, float knockBack) {
    Engine::Animator& target = ResolveAnimator();
    if (holdSeconds > 0)
        target.Hold(holdSeconds);
    if (knockBack <= 0 || currentState == AnimationState::Dead)
        return;
    // The rig's root takes the shove, so the walk of the model itself is never disturbed. Its
    // x is in the model's own frame, which faces forward: backwards is negative.
    Engine::SceneObject& rig = target.GetSceneObject();
    const float rest = rig.GetTransform().LocalPosition().x;
    // Dividing by the root's scale keeps the shove at knockBack canvas units: 30 at a scale of
    // -1.5 gives 20 in the rig's frame. The floor of 0.01 prevents a division by zero.
    const float out = knockBack / std::max(0.01f, std::abs(RectTransform().LocalScale().x));
    auto& shove = Engine::TweenSystem::Sequence(rig);
    // A move from rest to rest waits out the hit-stop, so the shove begins only after the hold.
    shove.Append(Engine::TweenSystem::MakeLocalMoveX(rig, rest, std::max(holdSeconds, 0.001f)));
    shove.Append(Engine::TweenSystem::MakeLocalMoveX(rig, rest - out, KnockOutSeconds));
    auto settle = Engine::TweenSystem::MakeLocalMoveX(rig, rest, KnockBackSeconds);
    settle->SetEase(Engine::Ease::OutQuad);
    shove.Append(std::move(settle));
}

// Compares the parents, not the models, and only if they are different children of one parent; a
// model already drawn later stays where it is.
void AnimationObject::DrawOver(const AnimationObject& other) {
    Engine::SceneObject* mine = GetSceneObject().Parent();
    Engine::SceneObject* theirs = other.GetSceneObject().Parent();
    if (mine && theirs && mine != theirs && mine->Parent() == theirs->Parent() &&
        mine->SiblingIndex() < theirs->SiblingIndex())
        mine->SetSiblingIndex(theirs->SiblingIndex());
}

void AnimationObject::FaceLeft(bool left) {
    Engine::Transform& transform = RectTransform();
    Engine::Vector3 scale = transform.LocalScale();
    // Taking the absolute value first lets the call be repeated: 1.5 turned left is -1.5, and
    // stays so the second time.
    scale.x = left ? -std::abs(scale.x) : std::abs(scale.x);
    transform.SetLocalScale(scale);
}

Engine::Transform& AnimationObject::RectTransform() const {
    return GetSceneObject().GetTransform();
}

void AnimationObject::OnUpdate() {
    Engine::Animator* current = animator.Get();
    if (!current || current->GetSceneObject().Name() != UnitRootName)
        return;
    // An Attack writes 4; when the animator shows idle again this clears it to 0 and sets Idle, so
    // a Hurt is accepted once more.
    if (current->GetInteger(StateKey) != 0 && current->CurrentStateName() == IdleStateName) {
        current->SetInteger(StateKey, 0);
        currentState = AnimationState::Idle;
    }
}

}  // namespace Runtime::BattleLogic::Roles
