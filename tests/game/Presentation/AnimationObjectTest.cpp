/*
 * Loads shipped character models into the game canvas and checks how AnimationObject drives the
 * animator, the rig and the model's own transform. The first tests compare assets with what the
 * code expects of them: state names, the integer parameter, clip lengths and looping. The later
 * ones play a state or start a movement routine, step simulated frames, then compare three views
 * of the same model: CurrentState, the animator's state name and the animator parameter. Time is
 * shared through Engine::Time, so the time scale set in a test affects everything stepped after
 * it. The last test covers drawing order between two models.
 */
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Time.h"
#include "game/Presentation/PresentationFixture.h"
#include "support/ShippedModels.h"
namespace {

using Runtime::BattleLogic::Roles::AnimationObject;
using Runtime::BattleLogic::Roles::AnimationState;

class AnimationObjectTest : public PresentationTest {
  protected:
    // Loads a model under the player's point on each call, so a test that needs the same model
    // twice must keep the returned reference. The check is EXPECT_NE because the ASSERT macros
    // only compile in functions returning void.
    AnimationObject& Model() {
        Engine::SceneObject& model = LoadModel("Unit000", *GameCanvas().Find("PlayerPoint"));
        AnimationObject* animation = model.GetComponent<AnimationObject>();
        EXPECT_NE(animation, nullptr);
        return *animation;
    }
    static const std::string& StateOf(AnimationObject& model) {
        return model.GetAnimator()->CurrentStateName();
    }
    // Read apart from CurrentState because the two are separate records that must agree: one lives
    // in the animator, the other in the AnimationObject.
    static int ParameterOf(AnimationObject& model) {
        return model.GetAnimator()->GetInteger(AnimationObject::StateKey);
    }
};

TEST_F(AnimationObjectTest, EveryModelTemplateCarriesTheAnimatorOnUnitRoot) {
    for (const std::string& key : ShippedModelKeys()) {
        Engine::SceneObject& model = LoadModel(key, *GameCanvas().Find("PlayerPoint"));
        auto* animation = model.GetComponent<AnimationObject>();
        // A fatal check, since the next lines dereference the pointer; it ends the whole test, so
        // the keys after a failing one are not examined in that run.
        ASSERT_NE(animation, nullptr) << key;
        ASSERT_NE(animation->GetAnimator(), nullptr) << key;
        EXPECT_EQ(animation->GetAnimator()->GetSceneObject().Name(), "UnitRoot") << key;
        for (const char* state :
             {"0_idle", "1_Run", "2_Attack_Magic", "3_Debuff_Stun", "4_Death", "5_Skill_Magic"})
            EXPECT_TRUE(animation->GetAnimator()->HasState(state)) << key << " " << state;
        EXPECT_TRUE(animation->GetAnimator()->HasParameter(AnimationObject::StateKey)) << key;
    }
}

// The fight waits each state's length for its animation; a clip of another length would strike
// before or after the damage shows, and a looping one-shot would spring back up from death.
TEST_F(AnimationObjectTest, EveryModelHasAClipPerStateThatLastsAsLongAsTheState) {
    for (const std::string& key : ShippedModelKeys()) {
        Engine::SceneObject& model = LoadModel(key, *GameCanvas().Find("PlayerPoint"));
        Engine::Animator& animator = *model.GetComponent<AnimationObject>()->GetAnimator();
        auto* player = animator.GetSceneObject().GetComponent<Engine::ClipPlayer>();
        ASSERT_NE(player, nullptr) << key;
        for (const char* name :
             {"0_idle", "1_Run", "2_Attack_Magic", "3_Debuff_Stun", "4_Death", "5_Skill_Magic"}) {
            const Engine::AnimationClip* clip = player->FindClip(name);
            ASSERT_NE(clip, nullptr) << key << " " << name;
            // Compares two independent sources of length: the clip found by the player and the
            // state of the same name in the animator. Changing either one alone breaks the match.
            EXPECT_FLOAT_EQ(clip->Length(), animator.Find(name)->length) << key << " " << name;
            // Only idle and run may loop; the other four states are one-shots and must play
            // through once.
            const bool loops = std::string(name) == "0_idle" || std::string(name) == "1_Run";
            EXPECT_EQ(clip->Loops(), loops) << key << " " << name;
        }
    }
}

TEST_F(AnimationObjectTest, ADeadModelPlaysNothingMore) {
    AnimationObject& model = Model();
    model.PlayAnimation(AnimationState::Dead);
    EXPECT_EQ(StateOf(model), "4_Death");
    model.PlayAnimation(AnimationState::Run);
    model.PlayAnimation(AnimationState::Idle);
    // Two seconds equal 120 frames at 60 per second, the same limit within which the other
    // one-shots must be back at idle in the next test, so a death that did return would show here.
    test.StepSeconds(2);
    EXPECT_EQ(StateOf(model), "4_Death") << "death neither returns to idle nor yields to Run or Idle";
    EXPECT_EQ(model.CurrentState(), AnimationState::Dead);
    EXPECT_EQ(ParameterOf(model), static_cast<int>(AnimationState::Dead));
}

// The Hurt case matters most: a hit during a hit asks for the state already playing, so the name
// alone could not reveal a restart. The state time does.
TEST_F(AnimationObjectTest, AHitWaitsUntilAOneShotHasReturnedToIdle) {
    struct Case {
        AnimationState busy;
        const char* stateName;
    };
    for (const Case& c :
         {Case{AnimationState::Attack, "2_Attack_Magic"}, Case{AnimationState::Magic, "5_Skill_Magic"},
          Case{AnimationState::Hurt, "3_Debuff_Stun"}}) {
        SCOPED_TRACE(c.stateName);
        AnimationObject& model = Model();
        model.PlayAnimation(c.busy);
        // One frame moves the state time to 1/60 s. Had the following hit restarted the state, the
        // time would be back at 0 instead.
        test.Step();
        model.PlayAnimation(AnimationState::Hurt);
        EXPECT_EQ(StateOf(model), c.stateName) << "the hit is ignored, the one-shot is not restarted";
        EXPECT_FLOAT_EQ(model.GetAnimator()->StateTime(), 1.0f / 60.0f);

        ASSERT_TRUE(test.StepUntil([&] { return model.CurrentState() == AnimationState::Idle; }, 120));
        EXPECT_EQ(StateOf(model), "0_idle");
        EXPECT_EQ(ParameterOf(model), 0);

        // The same request that was ignored above is accepted now, which shows that the busy
        // one-shot blocked it and that nothing was left locked afterwards.
        model.PlayAnimation(AnimationState::Hurt);
        EXPECT_EQ(StateOf(model), "3_Debuff_Stun");
        EXPECT_EQ(ParameterOf(model), static_cast<int>(AnimationState::Hurt));
    }
}

// The hit-stop counts scaled time: a pause holds it, 4x speed shortens it four times; the rig is
// shoved backwards only after it and springs back to its rest.
TEST_F(AnimationObjectTest, AnImpactHoldsThePoseInScaledTimeThenShovesTheRigBack) {
    AnimationObject& model = Model();
    // The shove moves the animator's object, not the model's own transform that MoveTo and
    // MoveBack work on, so the rest position has to be read from the rig before the impact.
    Engine::SceneObject& rig = model.GetAnimator()->GetSceneObject();
    const float rest = rig.GetTransform().LocalPosition().x;
    model.PlayAnimation(AnimationState::Hurt);
    test.Step();
    const float before = model.GetAnimator()->StateTime();
    model.Impact(0.1f, 24);

    Engine::Time::SetTimeScale(0);
    test.Step(10);
    EXPECT_FLOAT_EQ(model.GetAnimator()->HoldLeft(), 0.1f) << "paused: the hold waits";
    Engine::Time::SetTimeScale(1);
    // Five frames at normal speed use 5/60, about 0.083 s, of the 0.1 s hold, so it is still
    // running when the pose is checked.
    test.Step(5);
    EXPECT_FLOAT_EQ(model.GetAnimator()->StateTime(), before) << "the pose holds";
    EXPECT_NEAR(rig.GetTransform().LocalPosition().x, rest, 1e-3) << "not shoved during the hold";
    // About 0.017 s of the hold is left, while one frame at 4x lasts 4/60, about 0.067 s. The hold
    // therefore ends inside this frame and the remaining 0.05 s or so goes into the state time.
    Engine::Time::SetTimeScale(4);
    test.Step(1);
    EXPECT_FLOAT_EQ(model.GetAnimator()->HoldLeft(), 0.0f);
    EXPECT_GT(model.GetAnimator()->StateTime(), before) << "the rest of the frame plays on";
    Engine::Time::SetTimeScale(1);
    test.StepSeconds(AnimationObject::KnockOutSeconds);
    EXPECT_LT(rig.GetTransform().LocalPosition().x, rest - 5) << "shoved backwards, away from where it faces";
    // The extra 0.05 s is three frames of slack, so that rounding to whole frames cannot leave the
    // rig just short of its rest.
    test.StepSeconds(AnimationObject::KnockBackSeconds + 0.05f);
    EXPECT_NEAR(rig.GetTransform().LocalPosition().x, rest, 1e-3);
}

TEST_F(AnimationObjectTest, RunningLoopsAndDoesNotCountAsReturningToIdle) {
    AnimationObject& model = Model();
    model.PlayAnimation(AnimationState::Run);
    test.StepSeconds(2);
    EXPECT_EQ(StateOf(model), "1_Run");
    EXPECT_EQ(model.CurrentState(), AnimationState::Run);
    // Leaving Run takes an explicit request, unlike the one-shots, which drop to idle by
    // themselves.
    model.PlayAnimation(AnimationState::Idle);
    test.Step();
    EXPECT_EQ(model.CurrentState(), AnimationState::Idle);
    EXPECT_EQ(ParameterOf(model), 0) << "idle itself hands the parameter back";
}

TEST_F(AnimationObjectTest, MoveToRunsToTheWorldXInHalfASecondThenStandsIdle) {
    AnimationObject& model = Model();
    const float startX = model.RectTransform().Position().x;
    // No frame is stepped before the next check, so the routine must reach the run state as soon
    // as it is started.
    model.StartRoutine(model.MoveTo(startX + 3));
    EXPECT_EQ(StateOf(model), "1_Run");

    test.StepSeconds(0.25f);
    const float halfway = model.RectTransform().Position().x;
    // The margins only demand that the model is clearly under way between start and goal; they do
    // not fix the shape of the motion.
    EXPECT_GT(halfway, startX + 0.1f);
    EXPECT_LT(halfway, startX + 2.9f);
    EXPECT_EQ(model.CurrentState(), AnimationState::Run);

    // Takes off the quarter second already stepped to recover the moment the move began. The
    // tolerance used below, 1.5/60, allows for one and a half frames.
    const double started = Engine::Time::TimeSinceStart() - 0.25;
    ASSERT_TRUE(test.StepUntil([&] { return StateOf(model) == "0_idle"; }, 60));
    EXPECT_NEAR(Engine::Time::TimeSinceStart() - started, AnimationObject::MoveDuration, 1.5 / 60);
    EXPECT_NEAR(model.RectTransform().Position().x, startX + 3, 1e-4);
    EXPECT_EQ(model.RectTransform().LocalRotation(), (Engine::Vector3{0, 0, 0})) << "MoveTo keeps the facing";
}

TEST_F(AnimationObjectTest, MoveBackFacesBackwardsWhileRunningHomeAndForwardAfterwards) {
    AnimationObject& model = Model();
    // Home is local x 0, so the model is first put 250 units away to give it a distance to run.
    model.RectTransform().SetLocalPosition({250, 0, 0});
    model.StartRoutine(model.MoveBack());
    EXPECT_EQ(model.RectTransform().LocalRotation(), (Engine::Vector3{0, 180, 0}));
    EXPECT_EQ(StateOf(model), "1_Run");

    test.StepSeconds(0.25f);
    EXPECT_EQ(model.RectTransform().LocalRotation(), (Engine::Vector3{0, 180, 0}));
    EXPECT_GT(model.RectTransform().LocalPosition().x, 0);
    EXPECT_LT(model.RectTransform().LocalPosition().x, 250);

    ASSERT_TRUE(test.StepUntil([&] { return StateOf(model) == "0_idle"; }, 60));
    EXPECT_FLOAT_EQ(model.RectTransform().LocalPosition().x, 0);
    EXPECT_EQ(model.RectTransform().LocalRotation(), (Engine::Vector3{0, 0, 0}));
}

// The mirror is a negative x scale and the turn is a rotation about y. Keeping them apart lets
// MoveBack reset the rotation to 0 without losing the side the model faces.
TEST_F(AnimationObjectTest, AModelFacingLeftKeepsItsMirrorThroughTheTurnOfMoveBack) {
    AnimationObject& model = Model();
    model.FaceLeft(true);
    model.RectTransform().SetLocalPosition({250, 0, 0});
    model.StartRoutine(model.MoveBack());
    EXPECT_EQ(model.RectTransform().LocalRotation(), (Engine::Vector3{0, 180, 0}));
    ASSERT_TRUE(test.StepUntil([&] { return StateOf(model) == "0_idle"; }, 60));
    EXPECT_EQ(model.RectTransform().LocalScale(), (Engine::Vector3{-1, 1, 1}));
    model.FaceLeft(false);
    EXPECT_EQ(model.RectTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
}

TEST_F(AnimationObjectTest, AModelDestroyedDuringAMoveEndsTheRoutineQuietly) {
    AnimationObject& model = Model();
    // The routine runs on a second object that outlives the model, so it is still being stepped
    // after its target is gone.
    Engine::SceneObject& holder = test.World().CreateObject("Host");
    auto& host = holder.AddComponent<AnimationObject>();
    host.StartRoutine(model.MoveTo(5));
    test.World().Destroy(model.GetSceneObject());
    // One second goes well past the length of the move, so the routine has had time to touch the
    // destroyed model if it were going to.
    test.StepSeconds(1);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
}

}  // namespace

namespace {

// An attacker is drawn over its target, so its swing passes in front; the fallen stay behind.
TEST_F(AnimationObjectTest, AnAttackerIsDrawnOverItsTarget) {
    Engine::SceneObject& canvas = GameCanvas();
    auto& hero = *LoadModel("Unit003", *canvas.Find("PlayerPoint")).GetComponent<AnimationObject>();
    auto& enemy = *LoadModel("Unit001", *canvas.Find("EnemyPoint")).GetComponent<AnimationObject>();
    // Order is measured on the points, not on the models: DrawOver has to reorder those, and a
    // higher sibling index is drawn later, on top.
    auto index = [&](const char* point) { return canvas.Find(point)->SiblingIndex(); };
    // Without this starting order the first DrawOver would have nothing to change and the check
    // after it would prove nothing.
    ASSERT_LT(index("PlayerPoint"), index("EnemyPoint"));
    hero.DrawOver(enemy);
    EXPECT_GT(index("PlayerPoint"), index("EnemyPoint"));
    // A repeated call must leave the order alone; an implementation that merely swapped the two
    // points would put the hero underneath again.
    hero.DrawOver(enemy);
    EXPECT_GT(index("PlayerPoint"), index("EnemyPoint")) << "already over it";
    enemy.DrawOver(hero);
    EXPECT_GT(index("EnemyPoint"), index("PlayerPoint"));
    // Raising one point after another must not push any of them below the fallen, whose point
    // stays first.
    EXPECT_EQ(index("FallenPoint"), 0u);
}

}  // namespace
