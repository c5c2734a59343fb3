/*
 * Checks animation clips at two levels. The first tests call the sampling and clip-time arithmetic
 * directly on tracks built in code. The fixture tests instantiate a rig from JSON and step the
 * world, so that the Animator's current state decides which clip the ClipPlayer applies to the
 * parts. The expected poses combine a part's rest values from the template with the sampled track
 * values, so a change to the rig JSON changes the numbers in the assertions.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

namespace {

using Engine::AnimationClip;

// A key holds four floats. The value goes into the first one, which is why the tests read element
// 0 of a sample.
AnimationClip::Track RotationTrack(std::vector<std::pair<float, float>> keys) {
    AnimationClip::Track track{"Arm", AnimationClip::Channel::Rotation, {}};
    for (auto [t, v] : keys) track.keys.push_back({t, {v, 0, 0, 0}});
    return track;
}

TEST(AnimationClipTest, SamplesLinearlyBetweenKeysAndHoldsOutside) {
    // Two keys at 0.3 make a jump. At 0.29 the value is still on its way to the first of them, 10
    // + 20 * 0.19 / 0.2 = 29, while at 0.4 it is halfway from the second, -30, to 0.
    AnimationClip::Track track = RotationTrack({{0.1f, 10}, {0.3f, 30}, {0.3f, -30}, {0.5f, 0}});
    struct Case {
        float time, expected;
    } cases[] = {{0.0f, 10}, {0.1f, 10}, {0.2f, 20}, {0.29f, 29}, {0.4f, -15}, {0.5f, 0}, {9.0f, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(AnimationClip::Sample(track, c.time)[0], c.expected, 1e-4) << c.time;
    EXPECT_FLOAT_EQ(AnimationClip::Sample(RotationTrack({{0.2f, 7}}), 0.6f)[0], 7) << "one key is a constant";
    AnimationClip::Track ramp = RotationTrack({{0, 0}, {1, 100}});
    // The smooth flag gives 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625 of the way to
    // 100. At the midpoint smooth and linear agree.
    EXPECT_NEAR(AnimationClip::Sample(ramp, 0.25f, true)[0], 15.625f, 1e-3)
        << "a smooth clip eases out of a key";
    EXPECT_NEAR(AnimationClip::Sample(ramp, 0.5f, true)[0], 50, 1e-3);
}

TEST(AnimationClipTest, LoopsWrapAndOneShotsHoldTheirLastPose) {
    AnimationClip loop("0_idle", 1.0f, true);
    AnimationClip once("4_Death", 0.4f, false);
    // 2.25 s is two whole rounds of the 1 s loop and 0.25 s into the third.
    EXPECT_NEAR(loop.ClipTime(2.25f), 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(once.ClipTime(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(once.ClipTime(5.0f), 0.4f);
}

// A two-part rig: the arm swings in the attack and a tint flashes; idle bobs the body.
const char* rigJson = R"({
  "name": "Rig",
  "rect": {"sizeDelta": [100, 100]},
  "components": [
    {"type": "Animator", "stateNames": ["0_idle", "2_Attack_Magic"], "stateLengths": [1.0, 0.4],
     "stateNext": ["", "0_idle"], "defaultState": "0_idle"},
    {"type": "ClipPlayer", "clips": [
      {"state": "0_idle", "length": 1.0, "loop": true, "tracks": [
        {"part": "Body", "position": [0, 0, 0, 0.5, 0, 4, 1, 0, 0]}]},
      {"state": "2_Attack_Magic", "length": 0.4, "tracks": [
        {"part": "Body/Arm", "rotation": [0, 0, 0.2, -90, 0.4, 0]},
        {"part": "Body", "scale": [0, 1, 1, 0.4, 2, 1], "color": [0, 1, 1, 1, 1, 0.4, 1, 0, 0, 1]},
        {"part": "Glow", "tint": [0, 1, 1, 0, 0, 0.2, 1, 1, 0, 1]}]}
    ]}
  ],
  "children": [
    {"name": "Body", "rect": {"anchoredPosition": [0, 10], "sizeDelta": [50, 50]},
     "components": [{"type": "Image", "color": "#808080"}],
     "children": [{"name": "Arm", "transform": {"rotation": [0, 0, 15]}}]},
    {"name": "Glow", "components": [{"type": "Image", "color": "#FFFFFF00"}]}
  ]
})";

class ClipPlayerTest : public ::testing::Test {
  protected:
    // Makes a new rig under a new "Field" object. The returned reference belongs to the fixture's
    // world and must not be used after it.
    Engine::SceneObject& Rig() {
        auto tpl = Engine::ObjectTemplate::ParseText("Rig.json", rigJson);
        return tpl->Instantiate(&test.World().CreateObject("Field"));
    }
    TestWorld test;
};

TEST_F(ClipPlayerTest, PosesPartsFromTheCurrentStateAndReturnsToIdleAfterAOneShot) {
    Engine::SceneObject& rig = Rig();
    Engine::SceneObject& body = *rig.Find("Body");
    Engine::SceneObject& arm = *body.Find("Arm");
    // Idle has its middle key at 0.5 s with an offset of 4, on top of the rest position of 10.
    test.StepSeconds(0.5f);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 14, 0.3f) << "idle offsets the rest pose";

    rig.GetComponent<Engine::Animator>()->Play("2_Attack_Magic");
    test.StepSeconds(0.1f);
    // The arm's track goes from 0 to -90 in 0.2 s, so at 0.1 s it adds -45 to the rest angle of
    // 15.
    EXPECT_NEAR(arm.GetTransform().LocalRotation().z, 15 - 45, 3) << "rotation adds to the rest pose";
    // The attack has no position track for Body, so the offset that idle had applied must be gone
    // and not left in place.
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 10, 1e-4) << "a part the clip leaves alone is at rest";
    // A quarter of the 0.4 s attack has passed: scale x is 1 + 0.25 and the green factor 1 - 0.25.
    // The rest green is 0x80 / 255 = 0.502.
    EXPECT_NEAR(body.GetTransform().LocalScale().x, 1.25f, 0.05f) << "scale multiplies";
    EXPECT_NEAR(body.GetComponent<Engine::Image>()->GetColor().g, 0.502f * 0.75f, 0.03f)
        << "colour multiplies";

    // With the 0.1 s before, this makes 0.45 s, past the attack's length of 0.4, and stateNext
    // leads back to idle.
    test.StepSeconds(0.35f);
    EXPECT_EQ(rig.GetComponent<Engine::Animator>()->CurrentStateName(), "0_idle");
    // One more frame, so that the parts are posed from idle and not from the end of the attack.
    test.Step();
    EXPECT_NEAR(arm.GetTransform().LocalRotation().z, 15, 1e-4) << "back in idle the arm is at rest";
    EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1);
    EXPECT_NEAR(body.GetComponent<Engine::Image>()->GetColor().g, 0.502f, 0.01f);
    // Glow rests at alpha 0, while the attack's tint track ends at alpha 1. A zero here shows that
    // the tint does not outlast its clip.
    EXPECT_FLOAT_EQ(rig.Find("Glow")->GetComponent<Engine::Image>()->GetColor().a, 0);
}

// Keys are flat number lists that start with a time: two numbers a key for rotation, three for
// position. The four numbers in the position case therefore do not divide into whole keys.
TEST_F(ClipPlayerTest, BadClipsFailTheirTemplateNamingThePlace) {
    struct Case {
        const char* tracks;
        const char* message;
    } cases[] = {
        {R"([{"part": "Body/Leg", "rotation": [0, 5]}])", "names no object"},
        {R"([{"part": "Body/Arm", "color": [0, 1, 1, 1, 1]}])", "no Image"},
        {R"([{"part": "Body", "position": [0, 1, 2, 0.5]}])", "keys of 3 numbers"},
        {R"([{"part": "Body", "rotation": [0.3, 5, 0.1, 0]}])", "time order"},
        {R"([{"rotation": [0, 5]}])", "needs its 'part'"},
        {R"([{"part": "Body", "rotate": [0, 5]}])", "moves nothing"},
    };
    // The tracks are placed in a rig whose Body has an Image and whose Arm has none, which is what
    // the colour case needs. Parsing and instantiating both stand inside the try, so the error may
    // come from either step.
    for (const Case& c : cases) {
        std::string json = std::string(R"({"name": "Rig", "components": [{"type": "ClipPlayer", "clips": [
            {"state": "0_idle", "length": 1, "tracks": )") +
                           c.tracks +
                           R"(}]}], "children": [{"name": "Body", "components": [{"type": "Image"}],
            "children": [{"name": "Arm"}]}]})";
        try {
            Engine::ObjectTemplate::ParseText("Bad.json", json)
                ->Instantiate(&test.World().CreateObject("Field"));
            // Reached when nothing was thrown, which would otherwise let a bad clip pass
            // unnoticed.
            ADD_FAILURE() << c.message;
        } catch (const Engine::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
