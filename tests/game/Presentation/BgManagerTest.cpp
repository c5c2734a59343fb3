/*
 * Checks the scrolling background: its layers, the unit model walking across it, its two canvas
 * orders and the landscape sprites. The fixture loads one BgManager and steps a frame before each
 * test, and positions and texture offsets are then read after stepping time. StopBg and ResumeBg
 * pass the movement on to the layers, and a defeated enemy handed over by SetDeadEnemy slides
 * along with the same ground. The tests for that enemy build on the same fixture and watch the
 * body until the manager disposes of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BackgroundLogic/LoopingBackground.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "engine/anim/Animator.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Presentation/PresentationFixture.h"

namespace {

using Runtime::BackgroundLogic::BgEnum;
using Runtime::BackgroundLogic::BgManager;
using Runtime::BackgroundLogic::LoopingBackground;
using Runtime::BattleLogic::Roles::AnimationObject;
using Runtime::BattleLogic::Roles::AnimationState;
using Runtime::BattleLogic::Roles::Role;

class BgManagerTest : public PresentationTest {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bg = &LoadBackground();
        test.Step();  // the layers' start step
    }

    // Takes the number from the layer's name, 2 to 5, and turns it into an index from 0 to 3.
    // Another number makes at() throw.
    LoopingBackground& Layer(int number) const {
        return *bg->LoopingBackgrounds().at(static_cast<std::size_t>(number - 2));
    }
    float WalkerX() const { return bg->RoleObject()->GetTransform().AnchoredPosition().x; }

    BgManager* bg = nullptr;
};

TEST_F(BgManagerTest, FindsItsLayersAndWalksTheModelAcrossInAnEndlessLoop) {
    ASSERT_EQ(bg->Images().size(), 5u);
    ASSERT_EQ(bg->LoopingBackgrounds().size(), 4u);
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(Layer(i).GetSceneObject().Name(), "bg" + std::to_string(i));
    // Ties the speed of things standing on the ground to the nearest layer's scroll speed; if one
    // changes alone, a body would seem to slip over the ground.
    EXPECT_FLOAT_EQ(bg->MoveSpeed(), 4 * Layer(5).ScrollSpeed());
    EXPECT_TRUE(bg->GetSceneObject().GetScene() == &test.World().PersistentScene()) << "survives scene loads";

    // Linear from -100 to 1130 over 20 s, then back to -100 and again.
    EXPECT_NEAR(WalkerX(), -100, 2);
    test.StepSeconds(10);
    // The walker covers 1230 units in 20 s, or 61.5 a second, so ten seconds lead to -100 + 615 =
    // 515. The tolerance of 2 is about two frames of walking and absorbs the step made in SetUp.
    EXPECT_NEAR(WalkerX(), 515, 2);
    test.StepSeconds(15);
    // 25 seconds have passed in all, so the walker is 5 s into its second round, at 207.5.
    EXPECT_NEAR(WalkerX(), -100 + 1230 * 5.0f / 20, 2);
}

TEST_F(BgManagerTest, StoppingHoldsTheGroundButTheFarLayerKeepsDrifting) {
    bg->StopBg();
    EXPECT_FALSE(bg->CanMove());
    EXPECT_TRUE(Layer(2).CanMove());
    for (int i = 3; i <= 5; ++i) EXPECT_FALSE(Layer(i).CanMove()) << i;

    // Once stopped, a second stop touches nothing.
    Layer(3).SetCanMove(true);
    bg->StopBg();
    EXPECT_TRUE(Layer(3).CanMove());
    // Stopped again by hand; otherwise this layer would already be moving and the check after
    // ResumeBg would prove nothing about it.
    Layer(3).SetCanMove(false);

    const float far = Layer(2).Offset().x;
    const float ground = Layer(5).Offset().x;
    test.StepSeconds(1);
    // A scroll speed of 1 shifts the texture by 0.001 of its width in a second, and the far layer
    // has to do so even while stopped.
    EXPECT_NEAR(Layer(2).Offset().x, far + Layer(2).ScrollSpeed() * 0.001f, 1e-5);
    EXPECT_FLOAT_EQ(Layer(5).Offset().x, ground);

    bg->ResumeBg();
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(Layer(i).CanMove()) << i;
    // While scrolling, a resume touches nothing.
    Layer(4).SetCanMove(false);
    bg->ResumeBg();
    EXPECT_FALSE(Layer(4).CanMove());
}

TEST_F(BgManagerTest, AnOffsetPastOneWrapsAndADestroyedLayerLeavesItsTextureUnshifted) {
    LoopingBackground& layer = Layer(5);
    // The speed is scaled by 0.001 per second, so one frame adds 30 * 0.001 / 60 = 0.0005.
    layer.SetScrollSpeed(30);  // 0.0005 per frame
    layer.SetOffset({0.9999f, 0});
    test.Step();
    // 0.9999 + 0.0005 = 1.0004, of which the fraction 0.0004 is kept, so the texture goes on
    // without a jump.
    EXPECT_NEAR(layer.Offset().x, 0.0004f, 1e-5);
    Engine::Image& image = *layer.GetSceneObject().GetComponent<Engine::Image>();
    EXPECT_NEAR(image.TextureOffset().x, 0.0004f, 1e-5);

    test.StepSeconds(1);
    // The offset must be clearly off zero before the layer goes, or the zero found afterwards
    // would not show a reset.
    ASSERT_GT(image.TextureOffset().x, 0.01f);
    // The cast selects the component for destruction instead of its object, so the image stays and
    // can still be read.
    test.World().Destroy(static_cast<Engine::Component&>(layer));
    test.Step();
    EXPECT_EQ(image.TextureOffset(), (Engine::Vector2{0, 0}));
}

TEST_F(BgManagerTest, CanvasOrderAndModes) {
    Engine::Canvas& canvas = *bg->GetCanvas();
    EXPECT_EQ(canvas.SortingLayerName(), "bg");
    bg->Transition();
    EXPECT_EQ(canvas.SortingLayerName(), "Ui");
    EXPECT_EQ(canvas.SortingOrder(), 100);
    bg->Bg();
    EXPECT_EQ(canvas.SortingLayerName(), "bg");
    EXPECT_EQ(canvas.SortingOrder(), 0);

    bg->ShowBattleMode();
    // Battle mode raises the layers by 400 units and hides the walker; ResetBg has to undo both.
    EXPECT_EQ(bg->Bgs()->AnchoredPosition(), (Engine::Vector2{0, 400}));
    EXPECT_FALSE(bg->RoleObject()->ActiveSelf());
    bg->ResetBg();
    EXPECT_EQ(bg->Bgs()->AnchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_TRUE(bg->RoleObject()->ActiveSelf());
}

TEST_F(BgManagerTest, EveryLandscapeHasItsFiveLayerSprites) {
    for (BgEnum e : {BgEnum::Mountain, BgEnum::Desert, BgEnum::Graveyard, BgEnum::Snow})
        for (int i = 0; i < 5; ++i) {
            auto sprite = bg->LoadSprite(i, e);
            ASSERT_NE(sprite, nullptr) << Engine::EnumToString(e) << " " << i;
            // Sprite names count landscapes from 1 and layers from 0: for Snow, with value 3, the
            // first layer is "bg4_0".
            EXPECT_EQ(sprite->Name(),
                      "bg" + std::to_string(static_cast<int>(e) + 1) + "_" + std::to_string(i));
        }
    bg->LoadBgGroup(BgEnum::Snow);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bg->Images()[static_cast<std::size_t>(i)]->SpriteName(), "bg4_" + std::to_string(i));

    // Layer indexes end at 4. One past that gives null and an error naming the sprite, not an
    // exception.
    EXPECT_EQ(bg->LoadSprite(5, BgEnum::Desert), nullptr);
    EXPECT_TRUE(test.Logged(Engine::LogType::Error, "bg2_5"));
}

TEST_F(BgManagerTest, SetRoleReplacesTheWalkerWithAFreshRunningCopy) {
    bg->SetRole("Unit003");
    test.Step();
    ASSERT_EQ(bg->RoleObject()->ChildCount(), 1u);
    // A Ref turns false once its object is destroyed, so the test can later ask whether the old
    // copy is gone.
    Engine::Ref<Engine::SceneObject> first = &bg->RoleObject()->Child(0);
    // A dead model ignores Run, so if SetRole reused this copy it would still lie dead and the
    // checks below would fail.
    first->GetComponent<AnimationObject>()->PlayAnimation(AnimationState::Dead);

    bg->SetRole("Unit003");
    test.Step();
    ASSERT_EQ(bg->RoleObject()->ChildCount(), 1u);
    EXPECT_FALSE(first);
    Engine::SceneObject& copy = bg->RoleObject()->Child(0);
    auto* animation = copy.GetComponent<AnimationObject>();
    EXPECT_EQ(animation->CurrentState(), AnimationState::Run);
    EXPECT_EQ(animation->GetAnimator()->CurrentStateName(), "1_Run");
    const int layer = bg->RoleObject()->Layer();
    // Zero is ruled out first, so that the copy cannot match the layer just by having been left at
    // a default of 0.
    EXPECT_NE(layer, 0);
    EXPECT_EQ(copy.Layer(), layer);
    // A nested part is checked too, because setting the layer on the copy's root alone would leave
    // the body on another one.
    EXPECT_EQ(copy.Find("UnitRoot/Body")->Layer(), layer);
}

// A defeated enemy lying in front of the hero, as the turn manager hands it over.
class DeadEnemyTest : public BgManagerTest {
  protected:
    void SetUp() override {
        BgManagerTest::SetUp();
        bg->ShowBattleMode();
        Engine::SceneObject& model = LoadModel("Unit005", *GameCanvas().Find("EnemyPoint"));
        body = &model;
        enemy = std::make_unique<Role>(model);
        // The manager gets a plain pointer while the test keeps ownership through the unique_ptr,
        // so the role can be destroyed while the manager still knows it.
        bg->SetDeadEnemy(enemy.get());
        // Building a role brings up the battle managers, which report their own missing content.
        test.ClearLogs();
    }
    float BodyX() const { return body->GetTransform().AnchoredPosition().x; }

    Engine::Ref<Engine::SceneObject> body;
    std::unique_ptr<Role> enemy;
};

TEST_F(DeadEnemyTest, SlidesWithTheGroundAndIsDisposedOutOfView) {
    test.StepSeconds(1);
    // In one second the body moves left by MoveSpeed units, within a tolerance of 1.
    EXPECT_NEAR(BodyX(), -bg->MoveSpeed(), 1);

    bg->StopBg();
    const float resting = BodyX();
    test.StepSeconds(2);
    EXPECT_FLOAT_EQ(BodyX(), resting) << "lies still while the ground is stopped";

    bg->ResumeBg();
    float lastX = BodyX();
    // Stops as soon as the manager lets go of the enemy, because BodyX would then read a destroyed
    // object. The limit of 600 frames, ten seconds, keeps a body that is never disposed from
    // hanging the test.
    for (int frame = 0; bg->DeadEnemy() && frame < 600; ++frame) {
        // Taken before each step, so after the loop it holds the last position at which the body
        // still existed.
        lastX = BodyX();
        test.Step();
    }
    EXPECT_FALSE(bg->DeadEnemy());
    EXPECT_FALSE(body) << "disposed";
    EXPECT_GE(lastX, BgManager::DeadEnemyLimitX) << "not before it passed the edge";
    // One more frame of sliding from that position crosses the limit, so the body went in the
    // first frame past it.
    EXPECT_LT(lastX - bg->MoveSpeed() / 60, BgManager::DeadEnemyLimitX) << "as soon as it passed it";
}

TEST_F(DeadEnemyTest, ABodyDestroyedElsewhereIsIgnored) {
    // The body goes while the role still exists, so the manager has to notice a role whose model
    // is missing.
    test.World().Destroy(*body);
    test.StepSeconds(1);
    EXPECT_FALSE(body);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 0u);

    // The role itself gone as well.
    enemy.reset();
    test.StepSeconds(0.5f);
    EXPECT_FALSE(bg->DeadEnemy());
    EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
}

}  // namespace
