#include "engine/platform/RewardVideoAd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlatformSettings.h"
#include "support/TestWorld.h"

namespace {

using Engine::AdLibrary;
using Engine::RewardVideoAd;

// Writes every event it receives, in order.
struct Recorder : RewardVideoAd::LoadListener, RewardVideoAd::InteractionListener {
    std::vector<std::string> events;
    void OnError(int code, const std::string&) override { events.push_back("error " + std::to_string(code)); }
    // The ad pointer is ignored here and in OnRewardVideoCached, so recording an event does not
    // keep an ad alive.
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>) override { events.push_back("loaded"); }
    void OnRewardVideoCached(std::shared_ptr<RewardVideoAd>) override { events.push_back("cached"); }
    void OnAdShow() override { events.push_back("show"); }
    void OnAdClose() override { events.push_back("close"); }
    void OnVideoComplete() override { events.push_back("complete"); }
    void OnVideoError() override { events.push_back("video error"); }
    void OnSkippedVideo() override { events.push_back("skipped"); }
    void OnRewardVerify(bool verified, int amount, const std::string& name, int,
                        const std::string&) override {
        events.push_back("verify " + std::to_string(verified) + " " + std::to_string(amount) + " " + name);
    }
};

using Events = std::vector<std::string>;

class RewardVideoAdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen plays nothing: it notes the video and keeps its end callback, so the test
        // decides when and how a showing ends.
        AdLibrary::SetVideoScreen([this](const AdLibrary::Video& video, auto ended) {
            shown.push_back(video);
            end = std::move(ended);
        });
        ad->SetLoadListener(recorder);
        ad->SetInteractionListener(recorder);
    }

    // Declared first, so the world is built before the ad and destroyed after it.
    TestWorld test;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<RewardVideoAd> ad = RewardVideoAd::Create({"1234567", "common", 1});
    std::vector<AdLibrary::Video> shown;
    std::function<void(AdLibrary::VideoEnd)> end;
};

TEST_F(RewardVideoAdTest, AShowingEndsOnceAndOnlyTheEndOfTheVideoCompletesIt) {
    ad->Show();
    EXPECT_EQ(recorder->events, Events{"video error"}) << "nothing to show before the load";
    ad->Load();
    ad->Show();
    EXPECT_EQ(recorder->events.back(), "video error") << "nor while it loads";
    test.Step(2);
    recorder->events.clear();

    ad->Show();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].RewardName, "common");
    EXPECT_FLOAT_EQ(shown[0].Seconds, Engine::PlatformSettings::Current().VideoSeconds);
    ad->Show();
    EXPECT_EQ(shown.size(), 1u) << "one showing at a time";
    // Show was refused while the first video ran, so this is still the first showing's callback.
    // Calling it three times imitates a screen that reports its end more than once, and only the
    // first call may count.
    auto ended = end;
    ended(AdLibrary::VideoEnd::Completed);
    ended(AdLibrary::VideoEnd::Completed);
    ended(AdLibrary::VideoEnd::Skipped);
    EXPECT_EQ(recorder->events, (Events{"show", "video error", "complete", "verify 1 1 common", "close"}));

    // A finished showing leaves the ad ready, so it is shown twice more without another Load. A
    // skip ends with a close, while a failure reports the error alone.
    recorder->events.clear();
    ad->Show();
    end(AdLibrary::VideoEnd::Skipped);
    ad->Show();
    end(AdLibrary::VideoEnd::Failed);
    EXPECT_EQ(recorder->events, (Events{"show", "skipped", "close", "show", "video error"}));
}

TEST_F(RewardVideoAdTest, ADisposedAdGetsNoLoadAnswerAndNoShowing) {
    ad->Load();
    ad->Dispose();
    test.Step(3);
    ad->Show();
    EXPECT_EQ(recorder->events, Events{"video error"});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ad->GetState(), RewardVideoAd::State::Disposed);

    // Dropped by its owner before the answer: the answer never comes.
    auto other = RewardVideoAd::Create({"1234567", "common", 1});
    // The test holds the watcher itself, so it can still be read after the ad is gone.
    auto watcher = std::make_shared<Recorder>();
    other->SetLoadListener(watcher);
    other->Load();
    other.reset();
    test.Step(3);
    EXPECT_TRUE(watcher->events.empty());
}

}  // namespace
