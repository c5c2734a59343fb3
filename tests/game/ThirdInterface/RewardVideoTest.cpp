// The rewarded video through the real ad service, the local ad library and the game's overlay,
// headless over the shipped content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/Utils/SimpleTip.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ContentPackage.h"
#include "support/RewardVideo.h"
#include "support/TestWorld.h"

namespace {

using namespace RewardVideoTest;
using Engine::RewardVideoAd;
using Runtime::GameLogic::ThirdInterface::PlatformManager;

// Fixture whose content package and world are set up afresh for each test. Payments are counted
// rather than flagged, so a double payment shows up as 2 instead of passing as true.
class RewardVideoTest : public ::testing::Test {
  protected:
    void SetUp() override { InitContentPackage(test); }

    // Collects the ad service's log texts in the order they were written. Calling rfind with
    // position 0 can match only at the start of the text, so it works as a prefix test and ignores
    // lines that merely mention the name later on.
    std::vector<std::string> AdLogLines() const {
        std::vector<std::string> lines;
        for (auto& line : test.Logs())
            if (line.text.rfind("PlatformManager_Ad", 0) == 0)
                lines.push_back(line.text);
        return lines;
    }

    TestWorld test;
    int paid = 0;
    // Holds a pointer to this fixture, so calls through any copy of it land in the same counter.
    std::function<void()> pay = [this] { ++paid; };
};

TEST_F(RewardVideoTest, TheFirstRequestShowsTheTipAndLoadsTheNextPlaysTheClipAndPaysOnceAtItsEnd) {
    Engine::PlatformSettings settings;
    settings.SpaceId = "9527031";
    // Put in place before the service is initialised and asked for a video, because the checks
    // below expect the request to carry this SpaceId.
    Engine::PlatformSettings::SetCurrent(settings);
    PlatformManager ads;
    ads.InitAd();

    // The request that starts the load cannot play anything yet: the caller gets a tip instead of
    // an overlay, and its pay action must not be kept for later. The count of 1 after the second
    // request proves that this first one was dropped.
    ads.ShowAd(pay);
    ASSERT_NE(Runtime::Utils::SimpleTip::Instance(), nullptr);
    EXPECT_EQ(Runtime::Utils::SimpleTip::Instance()->TipText()->GetText(), "广告未加载中!");
    EXPECT_EQ(Overlay(), nullptr);
    ASSERT_NE(ads.RewardAd(), nullptr) << "the video object exists as soon as the load starts";
    EXPECT_EQ(ads.RewardAd()->GetRequest().SpaceId, "9527031");
    EXPECT_EQ(ads.RewardAd()->GetRequest().RewardName, "common");
    EXPECT_EQ(ads.RewardAd()->GetRequest().RewardAmount, 1);
    EXPECT_EQ(ads.RewardAd()->GetState(), RewardVideoAd::State::Loading);
    // Two frames are enough for the local library to go from Loading to Loaded, and
    // InstallAdService relies on the same figure.
    test.Step(2);
    EXPECT_EQ(ads.RewardAd()->GetState(), RewardVideoAd::State::Loaded);
    // The prefix is doubled in the real text, so whole lines are compared here. The order matters
    // too: loaded is logged before cached.
    EXPECT_EQ(AdLogLines(), (std::vector<std::string>{"PlatformManager_AdPlatformManager_Ad Loaded",
                                                      "PlatformManager_AdPlatformManager_Ad Cached"}));

    // A paused battle: the clip runs on real time all the same.
    Engine::Time::SetTimeScale(0);
    ads.ShowAd(pay);
    auto* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(overlay->Seconds(), 5);
    EXPECT_EQ(overlay->CountdownText()->GetText(), "5");
    ASSERT_NE(overlay->Hero(), nullptr) << "the clip shows the game's own hero model";
    EXPECT_NE(overlay->Hero()->GetComponent<Runtime::BattleLogic::Roles::AnimationObject>(), nullptr);
    EXPECT_NE(overlay->Hero()->Find("UnitRoot/Body"), nullptr);

    // Above every canvas, with a full-screen shade that catches the pointer.
    auto rank = [](const Engine::Canvas& c) {
        return std::pair(Engine::Canvas::SortingLayerRank(c.SortingLayerName()), c.SortingOrder());
    };
    auto& layer = *overlay->GetSceneObject().GetComponent<Engine::Canvas>();
    for (auto* canvas : Engine::World::Current().FindObjectsOfType<Engine::Canvas>()) {
        // The overlay's own canvas is left out because the comparison is strict and a rank is
        // never less than itself.
        if (canvas != &layer) {
            EXPECT_LT(rank(*canvas), rank(layer)) << canvas->Name();
        }
    }
    auto* shade = overlay->GetSceneObject().Find("Shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_TRUE(shade->GetComponent<Engine::Image>()->RaycastTarget());
    // Anchors from (0,0) to (1,1) tie the shade to its parent's full area, so it follows any
    // screen size.
    EXPECT_EQ(shade->GetTransform().AnchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(shade->GetTransform().AnchorMax(), (Engine::Vector2{1, 1}));

    // Of the 5 seconds 0.5 is left, and the countdown reads 1, so it rounds up and does not show 0
    // while the clip still runs.
    test.StepSeconds(4.5f);
    EXPECT_EQ(paid, 0) << "nothing before the end";
    EXPECT_EQ(Overlay()->CountdownText()->GetText(), "1");
    // Brings the total to 5.1 seconds, just past the end. The overlay pointer taken above must not
    // be used from here on, since the layer is gone.
    test.StepSeconds(0.6f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Overlay(), nullptr) << "the layer closes at the end";
    // One more second of frames, so that a second payment arriving late would be counted.
    test.Step(60);
    EXPECT_EQ(paid, 1);

    // The video stays the current one and plays again for the next offer.
    ads.ShowAd(pay);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(EndVideo(test, Viewing::Watched));
    EXPECT_EQ(paid, 2);
    // These are still the two lines from the first load. A reload after either showing would have
    // added more.
    EXPECT_EQ(AdLogLines().size(), 2u) << "no reload after a showing";
}

// Each case starts a showing, disturbs or ends it in its own way, and states how many payments
// must result. The shared checks after it also require the overlay to be gone and the video to be
// loaded again.
TEST_F(RewardVideoTest, OnlyAVideoWatchedToItsEndPaysAndAShowingPaysAtMostOnce) {
    struct Case {
        const char* what;
        // Receives the world, the service and the pay action, so a case can make further requests
        // that would be counted if they paid.
        std::function<void(TestWorld&, PlatformManager&, std::function<void()>)> view;
        int paid;
    };
    const std::vector<Case> cases = {
        {"closed halfway", [](TestWorld& t, PlatformManager&, auto) { EndVideo(t, Viewing::Closed); }, 0},
        {"asked again while it plays",
         [](TestWorld& t, PlatformManager& ads, std::function<void()> pay) {
             // The second request arrives during the clip with the same pay action. It must
             // neither stack a second overlay nor add a payment, so one full viewing gives 1 and
             // not 2.
             ads.ShowAd(pay);
             EXPECT_EQ(Engine::World::Current()
                           .FindObjectsOfType<Runtime::GameLogic::ThirdInterface::RewardVideoOverlay>()
                           .size(),
                       1u);
             EndVideo(t, Viewing::Watched);
         },
         1},
        {"the scene is replaced under it",
         [](TestWorld& t, PlatformManager&, auto) {
             // The scene goes away 2 seconds into the clip, then 5 more seconds pass. That makes
             // 7, beyond the clip's length, so a payment on a surviving timer would have happened
             // by the time it is checked.
             t.StepSeconds(2);
             Engine::World::Current().ReplaceActiveScene("other");
             t.StepSeconds(5);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter belongs to the fixture and the cases share one world, so it starts from zero
        // for each case, as does the service.
        paid = 0;
        auto ads = InstallAdService(test, Viewing::Watched);
        ads->ShowAd(pay);
        ASSERT_NE(Overlay(), nullptr);
        c.view(test, *ads, pay);
        test.Step(10);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_EQ(ads->RewardAd()->GetState(), RewardVideoAd::State::Loaded) << "ready for the next offer";
    }
}

TEST_F(RewardVideoTest, WithoutInventoryTheLoadFailsSilentlyAndNoRequestEverPays) {
    // The install helper has already made the first request and stepped two frames, which is why
    // the state can be Failed before the loop asks for anything.
    auto ads = InstallAdService(test, Viewing::NoInventory);
    EXPECT_EQ(ads->RewardAd()->GetState(), RewardVideoAd::State::Failed);
    EXPECT_TRUE(AdLogLines().empty());
    // Asks twice so that a request made after a failure is covered as well. Each wait of 6 seconds
    // outlasts the 5 second clip, which would expose a delayed payment.
    for (int i = 0; i < 2; ++i) {
        ads->ShowAd(pay);
        EXPECT_EQ(Overlay(), nullptr);
        test.StepSeconds(6);
    }
    EXPECT_EQ(paid, 0);
}

// In a paused battle too: the clip keeps its own clock.
TEST_F(RewardVideoTest, TheHeroRunsInAndStrikesWithTheSoundManagersEffectsWhileGameTimeStands) {
    using Runtime::BattleLogic::Roles::AnimationObject;
    using Runtime::BattleLogic::Roles::AnimationState;
    auto& sound = Runtime::GameLogic::Managers::SoundManager::Instance();
    // The sound clips arrive some frames after start-up. Without this wait the comparisons at the
    // end could run against a null clip.
    ASSERT_TRUE(test.StepUntil([&] { return sound.AtkClip() != nullptr; }, 30));
    auto ads = InstallAdService(test, Viewing::Watched);
    Engine::Time::SetTimeScale(0);
    ads->ShowAd(pay);
    ASSERT_NE(Overlay(), nullptr);
    auto* hero = Overlay()->Hero()->GetComponent<AnimationObject>();
    const float startX = Overlay()->Hero()->GetTransform().AnchoredPosition().x;
    std::vector<AnimationState> states;
    // Clips are told apart by address only; nothing is read through these pointers.
    std::vector<const void*> played;
    float strikeX = startX;
    // Samples every frame until the overlay closes itself. The hero belongs to the overlay, so its
    // state and position are read before the step, while both are known to exist.
    while (Overlay()) {
        // Only changes are recorded: Run, Run, Attack, Attack becomes Run, Attack. The length of
        // each state therefore does not affect the expected sequence.
        if (states.empty() || states.back() != hero->CurrentState())
            states.push_back(hero->CurrentState());
        strikeX = Overlay()->Hero()->GetTransform().AnchoredPosition().x;
        // Skips empty slots and silent players. Only a repeat of the latest entry is dropped, so a
        // clip may appear more than once, which the searches below tolerate.
        for (auto& player : sound.Sounds())
            if (player && player->IsPlaying() &&
                (played.empty() || played.back() != static_cast<const void*>(player->Clip().get())))
                played.push_back(player->Clip().get());
        test.Step();
    }
    EXPECT_GT(strikeX, startX + 100) << "the hero ran in";
    // Must stop the test when it fails, because the next check reads four elements from the start.
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(std::vector(states.begin(), states.begin() + 4),
              (std::vector{AnimationState::Run, AnimationState::Attack, AnimationState::Idle,
                           AnimationState::Attack}));
    EXPECT_EQ(states.back(), AnimationState::Idle);
    EXPECT_NE(std::find(played.begin(), played.end(), sound.AtkClip().get()), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), sound.WinClip().get()), played.end());
    EXPECT_EQ(paid, 1);
}

}  // namespace
