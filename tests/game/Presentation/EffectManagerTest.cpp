/*
 * Runs EffectManager in a headless world and checks what it shows: floating numbers and skill
 * names, short-lived pictures hung on a model, and the shake of the background layers. The fixture
 * loads the background, steps the preload until the shake component exists and creates one target.
 * Tests call a Show method, step the time and read the result from the templates' recent spawns or
 * the target's children. Things expire only as time is stepped, so the waits are part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include <cmath>

#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/ManagerPart/CameraShake.h"
#include "engine/ui/FloatingNumber.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Presentation/PresentationFixture.h"

namespace {

using Runtime::BattleLogic::Managers::EffectManager;
using Runtime::BattleLogic::Managers::ManagerPart::CameraShake;
using Runtime::Data::ShowValueTypeEnum;

class EffectManagerTest : public PresentationTest {
  protected:
    // The background comes first because the shake component sits on its layers, and battle mode
    // puts those at height 4. PreLoad is a routine, so the world must be stepped until
    // GetCameraShake returns something.
    void SetUp() override {
        PresentationTest::SetUp();
        background = &LoadBackground();
        background->ShowBattleMode();
        effects = &EffectManager::Instance();
        effects->StartRoutine(effects->PreLoad());
        ASSERT_TRUE(test.StepUntil([&] { return effects->GetCameraShake() != nullptr; }, 20));
        target = &GameCanvas().Find("EnemyPoint")->CreateChild("Target");
        target->GetTransform().SetIsRect(true);
        target->GetTransform().SetAnchoredPosition({120, -80});
    }

    Engine::FloatingNumber& LastNumber() {
        auto& recent = effects->NumberTemplate()->RecentSpawns();
        EXPECT_FALSE(recent.empty());
        return *recent.back();
    }
    // A child marked for destruction may still be listed among the children, so it does not count
    // as showing.
    std::size_t EffectsOn(const char* name) const {
        std::size_t n = 0;
        for (auto& child : target->Children()) n += child->Name() == name && !child->IsDestroyMarked();
        return n;
    }

    Runtime::BackgroundLogic::BgManager* background = nullptr;
    EffectManager* effects = nullptr;
    Engine::SceneObject* target = nullptr;
};

// PreLoad spawns a single number of value 0. A Ref turns false once its object is destroyed, so
// after 0.6 s, past the lifetime of 0.5 s, it must be empty.
TEST_F(EffectManagerTest, PreLoadWarmsTheNumbersUpOffScreenAndShakesTheBackgroundLayers) {
    ASSERT_NE(effects->NumberTemplate(), nullptr);
    ASSERT_NE(effects->SkillTemplate(), nullptr);
    auto& recent = effects->NumberTemplate()->RecentSpawns();
    ASSERT_EQ(recent.size(), 1u);
    Engine::Ref<Engine::FloatingNumber> warmUp = recent.front();
    EXPECT_EQ(warmUp->Number(), 0);
    EXPECT_FLOAT_EQ(warmUp->Lifetime(), 0.5f);
    EXPECT_FLOAT_EQ(warmUp->GetTransform().Position().x, 999);
    test.StepSeconds(0.6f);
    EXPECT_FALSE(warmUp) << "gone at the end of its lifetime";
    EXPECT_EQ(effects->GetCameraShake(), background->Bgs()->GetSceneObject().GetComponent<CameraShake>());
}

// The cases share one target and one shake, so each must finish before the next. Otherwise the
// critical hit's shake would still run when Cure expects none, and ChildCount would include an
// older picture.
TEST_F(EffectManagerTest, EachNumberTypeHasItsStyle) {
    struct Case {
        ShowValueTypeEnum type;
        const char* text;
        Engine::Color color;
        float scale;
        bool shakes;
        const char* effect;  // the one picture the number comes with
    };
    const Case cases[] = {
        {ShowValueTypeEnum::Damage, "37", {1, 1, 1, 1}, 1, true, "HitEffect"},
        {ShowValueTypeEnum::CriticalDamage,
         "37 !",
         {1, 0, 0, 1},
         EffectManager::CriticalScale,
         true,
         "CriticalHitEffect"},
        {ShowValueTypeEnum::Cure, "+37", {0, 1, 0, 1}, 1, false, "HealEffect"},
        {ShowValueTypeEnum::Shield, "37", {0.5f, 0.5f, 0.5f, 1}, 1, false, "ShieldEffect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumToString(c.type));
        effects->ShowNumber(c.type, 37, target->GetTransform());
        Engine::FloatingNumber& number = LastNumber();
        EXPECT_EQ(number.DisplayText(), c.text);
        EXPECT_EQ(number.GetSceneObject().GetComponent<Engine::Text>()->GetText(), c.text);
        EXPECT_EQ(number.GetColor(), c.color);
        EXPECT_EQ(number.GetTransform().LocalScale(), (Engine::Vector3{c.scale, c.scale, c.scale}));
        EXPECT_GT(number.GetTransform().Position().y, target->GetTransform().Position().y)
            << "over the body, not at the feet";
        EXPECT_GT(number.GetSceneObject().GetComponent<Engine::Text>()->OutlineWidth(), 0)
            << "an outline makes it read on any ground";
        EXPECT_EQ(effects->GetCameraShake()->IsShaking(), c.shakes);
        // Counting children as well as names shows that a critical hit does not bring the plain
        // HitEffect along.
        EXPECT_EQ(target->ChildCount(), 1u);
        EXPECT_EQ(EffectsOn(c.effect), 1u);
        test.StepSeconds(1.1f);  // the shake and the effect are over
        ASSERT_FALSE(effects->GetCameraShake()->IsShaking());
        ASSERT_EQ(EffectsOn(c.effect), 0u);
    }
}

// The warm-up touched just the number template, so one call leaves one spawn here. Colour tags
// stay in the text as passed, and HasNumber is false because a label carries no amount.
TEST_F(EffectManagerTest, ASkillNameFloatsAsALabelOverTheModel) {
    const std::string name = "<color=#9EA8FF>吸血</color>";
    effects->ShowSkill(target->GetTransform(), name);
    auto& recent = effects->SkillTemplate()->RecentSpawns();
    ASSERT_EQ(recent.size(), 1u);
    Engine::FloatingNumber& label = *recent.back();
    EXPECT_FALSE(label.HasNumber());
    EXPECT_EQ(label.GetSceneObject().GetComponent<Engine::Text>()->GetText(), name);
    EXPECT_GT(label.GetTransform().Position().y, target->GetTransform().Position().y);
    EXPECT_FALSE(effects->GetCameraShake()->IsShaking());
}

// Two blows, a heal, a shield and a skill in one moment: five texts, none over another, each
// kind at its own place, and they stay apart while they rise.
TEST_F(EffectManagerTest, TextsOfOneMomentStackWithoutTouching) {
    target->GetTransform().SetAnchoredPosition({-200, 0});
    effects->ShowNumber(ShowValueTypeEnum::Damage, 12, target->GetTransform());
    effects->ShowNumber(ShowValueTypeEnum::CriticalDamage, 30, target->GetTransform());
    effects->ShowNumber(ShowValueTypeEnum::Cure, 5, target->GetTransform());
    effects->ShowNumber(ShowValueTypeEnum::Shield, 8, target->GetTransform());
    effects->ShowSkill(target->GetTransform(), "吸血");
    // The warm-up number may still be listed; its value 0 tells it from the four amounts above,
    // which must stay non-zero. Spawn order gives the indices: 0 and 1 the blows, 2 the heal, 3
    // the shield; the skill follows as 4.
    std::vector<Engine::FloatingNumber*> texts;
    for (auto& n : effects->NumberTemplate()->RecentSpawns())
        if (n && n->Number() != 0)
            texts.push_back(n.Get());
    texts.push_back(effects->SkillTemplate()->RecentSpawns().back().Get());
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(texts[2]->GetTransform().Position().x, texts[3]->GetTransform().Position().x)
        << "a heal and a shield each have their side";
    // The first pass runs before any step and so checks the starting places. The texts are raw
    // pointers, so the 50 frames must end before the first of them expires.
    for (int frame = 0; frame < 50; ++frame) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                // Half a text's height, with 100 font units to one unit of Position(). A font size
                // of 40 at scale 1 gives 0.2, so two such texts need centres 0.4 apart.
                auto half = [](const Engine::FloatingNumber& f) {
                    return static_cast<float>(f.FontSize()) * f.Scale() / 2 / 100;
                };
                const float gap =
                    std::abs(texts[i]->GetTransform().Position().y - texts[j]->GetTransform().Position().y);
                ASSERT_GE(gap, half(*texts[i]) + half(*texts[j]) - 1e-4f)
                    << i << " and " << j << " at frame " << frame;
            }
        test.Step();
    }
}

// Neighbouring samples may be equal, as the number may hold still for a while, but over its whole
// life it must have risen and faded.
TEST_F(EffectManagerTest, ANumberRisesFadesAndIsRemovedAtTheEndOfItsLifetime) {
    effects->ShowNumber(ShowValueTypeEnum::Damage, 5, target->GetTransform());
    Engine::Ref<Engine::FloatingNumber> number = &LastNumber();
    const Engine::Vector3 start = number->GetTransform().Position();
    const float lifetime = number->Lifetime();
    ASSERT_GT(lifetime, 0.2f);
    float lastY = start.y;
    float lastAlpha = 1;
    for (float t = 0; t < lifetime - 0.05f; t += 0.1f) {
        test.StepSeconds(0.1f);
        ASSERT_TRUE(number);
        Engine::Vector3 p = number->GetTransform().Position();
        float alpha = number->GetSceneObject().GetComponent<Engine::Text>()->GetColor().a;
        EXPECT_FLOAT_EQ(p.x, start.x);
        EXPECT_GE(p.y, lastY);
        EXPECT_LE(alpha, lastAlpha);
        lastY = p.y;
        lastAlpha = alpha;
    }
    EXPECT_GT(lastY, start.y);
    EXPECT_LT(lastAlpha, 1);
    // The loop has stepped at least the lifetime less 0.05 s, so 0.1 s more goes past the end.
    test.StepSeconds(0.1f);
    EXPECT_FALSE(number);
}

// The samples at 0.9 s and 1.05 s bracket the one second without depending on the exact frame of
// removal.
TEST_F(EffectManagerTest, HealAndUpgradeEffectsSitBelowTheModelForOneSecond) {
    effects->ShowHeal(target->GetTransform());
    effects->ShowUpgrade(target->GetTransform());
    ASSERT_EQ(target->ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(target->Child(i).GetTransform().LocalPosition(), (Engine::Vector3{0, -15, 0}));
    EXPECT_EQ(EffectsOn("HealEffect"), 1u);
    EXPECT_EQ(EffectsOn("UpgradeEffect"), 1u);
    test.StepSeconds(0.9f);
    EXPECT_EQ(target->ChildCount(), 2u);
    test.StepSeconds(0.15f);
    EXPECT_EQ(target->ChildCount(), 0u);
}

TEST_F(EffectManagerTest, ASparkBurstsAtTheChestGrowsAndFadesOutBeforeItIsRemoved) {
    effects->ShowHit(target->GetTransform(), false);
    effects->ShowHit(target->GetTransform(), true);
    ASSERT_EQ(target->ChildCount(), 2u);
    Engine::Ref<Engine::SceneObject> spark(&target->Child(0));
    Engine::Ref<Engine::SceneObject> critical(&target->Child(1));
    EXPECT_EQ(spark->Name(), "HitEffect");
    EXPECT_EQ(critical->Name(), "CriticalHitEffect");
    EXPECT_GT(critical->GetTransform().SizeDelta().x, spark->GetTransform().SizeDelta().x)
        << "a critical hit has the bigger spark";
    EXPECT_EQ(spark->GetTransform().LocalPosition(), (Engine::Vector3{0, EffectManager::HitHeight, 0}));

    auto alpha = [](Engine::SceneObject& o) { return o.GetComponent<Engine::Image>()->GetColor().a; };
    test.Step();
    const float firstScale = spark->GetTransform().LocalScale().x;
    EXPECT_FLOAT_EQ(alpha(*spark), 1);
    // The two waits straddle HitSeconds: the first ends about 0.05 s short of it, the second about
    // 0.05 s beyond, when both sparks must be gone.
    test.StepSeconds(EffectManager::HitSeconds - 0.05f);
    ASSERT_TRUE(spark);
    EXPECT_GT(spark->GetTransform().LocalScale().x, firstScale);
    EXPECT_LT(alpha(*spark), 0.5f) << "almost gone at the end of its life";
    test.StepSeconds(0.1f);
    EXPECT_FALSE(spark);
    EXPECT_FALSE(critical);
}

TEST_F(EffectManagerTest, TheShakeIsHorizontalShortAndEndsWhereItBegan) {
    CameraShake& shake = *effects->GetCameraShake();
    Engine::Transform& layers = *background->Bgs();
    const Engine::Vector3 home = layers.Position();
    ASSERT_FLOAT_EQ(home.y, 4) << "battle mode raised the layers";

    shake.StartShake();
    int frames = 0;
    bool movedSideways = false;
    while (shake.IsShaking() && frames < 60) {
        test.Step();
        ++frames;
        // Were the shake restarted here, it would last 2 + 6 = 8 frames and break the upper bound
        // of 7 below.
        if (frames == 2)
            shake.StartShake();  // a second hit during the shake does not extend it
        Engine::Vector3 p = layers.Position();
        EXPECT_FLOAT_EQ(p.y, home.y);
        EXPECT_FLOAT_EQ(p.z, home.z);
        EXPECT_LE(std::abs(p.x - home.x), shake.ShakeMagnitude() + 1e-5f);
        movedSideways |= p.x != home.x;
    }
    EXPECT_TRUE(movedSideways);
    // A seventh frame is allowed because six summed frame times may fall just short of 0.1 s.
    EXPECT_GE(frames, 6) << "0.1 s at 60 frames per second";
    EXPECT_LE(frames, 7);
    EXPECT_EQ(layers.Position(), home);

    // A pause during a shake and the way home: the home screen stays where it belongs.
    shake.StartShake();
    test.Step();
    // Half a second is five times a shake's length, yet at time scale 0 none of it counts. The
    // scale is global and must return to 1 before the later steps.
    Engine::Time::SetTimeScale(0);
    test.StepSeconds(0.5f);
    EXPECT_TRUE(shake.IsShaking()) << "a shake counts game time";
    // ResetBg has to stop the shake as well as move the layers. A shake left running would end by
    // restoring its starting place, height 4, and leave the home screen raised.
    background->ResetBg();
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_FLOAT_EQ(layers.Position().y, 0) << "the home position";
    Engine::Time::SetTimeScale(1);
    test.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(layers.Position().y, 0) << "the battle mode's position is not put back";
    background->ShowBattleMode();

    // The next shake starts from wherever the layers are now.
    background->ResetBg();
    // The layers have moved since the first shake, so a start remembered from then would show up
    // as a wrong final position.
    const Engine::Vector3 homeScreen = layers.Position();
    shake.StartShake();
    test.StepSeconds(0.2f);
    EXPECT_EQ(layers.Position(), homeScreen);
}

}  // namespace
