#pragma once
#include "Runtime/BattleLogic/Stage/ModelExtent.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Runtime::BattleLogic::Roles {

enum class AnimationState : int { Run = 0, Idle = 1, Hurt = 2, Magic = 3, Attack = 4, Dead = 5, Victory = 6 };

// Sits on the root of every role model: plays the model's animator states and walks the model to
// its target and back. One-shot states end when the animator itself returns to "0_idle"; until
// then a hit does not interrupt them, and a dead model plays nothing more.
class AnimationObject : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Roles", "AnimationObject")

    // The animator's integer parameter that mirrors the last state played.
    static constexpr const char* StateKey = "CurrentState";
    // The animator object whose one-shots hand control back through "0_idle".
    static constexpr const char* UnitRootName = "UnitRoot";
    static constexpr float MoveDuration = 0.5f;
    static constexpr float KnockOutSeconds = 0.05f, KnockBackSeconds = 0.2f;
    // The looping cheer of a won run. A model may carry its own clip for it; one without gets
    // hops of its whole rig.
    static constexpr const char* VictoryStateName = "6_Victory";

    void PlayAnimation(AnimationState state);
    // How long the role's action routines wait for a state to play.
    static float GetAnimationTime(AnimationState state);

    // Runs to world x, then stands idle.
    Engine::Routine MoveTo(float x);
    // Turns round, runs back to its home, turns to face forward again and stands idle.
    Engine::Routine MoveBack();
    // Where the stage put the model (local x) and how far its drawing reaches, scaled.
    void SetStagePlace(float homeX, const Stage::ModelExtent& extent);
    float HomeX() const { return homeX; }
    const Stage::ModelExtent& Extent() const { return extent; }
    // The impact of a blow: the pose holds for `holdSeconds` (the hit-stop), then a target is
    // shoved `knockBack` canvas units backwards and springs back. Scaled time throughout.
    void Impact(float holdSeconds, float knockBack);
    // Draws this model over `other` (its point after the other's on the canvas): an attacker's
    // swing passes in front of its target.
    void DrawOver(const AnimationObject& other);
    // Models are drawn facing right; the enemy's is mirrored (negative x scale) to face the hero.
    // The turn of MoveBack mirrors the picture once more, whichever way it faces.
    void FaceLeft(bool left);

    Engine::Transform& RectTransform() const;
    AnimationState CurrentState() const { return currentState; }
    Engine::Animator* GetAnimator() const { return animator.Get(); }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    Engine::Animator& ResolveAnimator();
    void EnsureVictoryState(Engine::Animator& target);

    Engine::Ref<Engine::Animator> animator;
    AnimationState currentState = AnimationState::Run;
    float homeX = 0;
    Stage::ModelExtent extent;
};

}  // namespace Runtime::BattleLogic::Roles
