/*
 * Runs the rewarded-video half of PlatformManager. InitAd goes first, as it initializes the ad
 * library and gives it RewardVideoOverlay::Play as its screen. ShowAd plays the video held in
 * _rewardAd or, with none held, calls LoadAd to request one. LoadAd fills _rewardAd at once, and
 * the load listener stores the reported video there again.
 */
#include "Runtime/GameLogic/ThirdInterface/PlatformManager.h"
#include "Runtime/GameLogic/ThirdInterface/RewardVideoOverlay.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/SimpleTip.h"
#include "engine/platform/AdLibrary.h"
#include "engine/platform/PlatformSettings.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::ThirdInterface {

using Engine::RewardVideoAd;
using Quenda::Toolkit::StorageUtils::StorageExtensions;

namespace {
constexpr const char* AdKey = "PlatformManager_Ad";
}

// The playback events of one showing: only a video watched to its end pays, and only once.
class PlatformManager::MyRewardVideoInteractionListener : public RewardVideoAd::InteractionListener {
  public:
    explicit MyRewardVideoInteractionListener(std::function<void()> reward) : callback(std::move(reward)) {}

    void OnVideoComplete() override {
        // The exchange empties callback before the call, so a second completion event, even one
        // raised from inside reward, finds nothing to pay. An empty callback is skipped.
        if (auto reward = std::exchange(callback, nullptr))
            reward();
    }
    void OnAdShow() override {}
    void OnAdClose() override {}
    void OnVideoError() override {}
    void OnSkippedVideo() override {}
    void OnRewardVerify(bool, int, const std::string&, int, const std::string&) override {}

  private:
    std::function<void()> callback;
};

class PlatformManager::MyRewardVideoAdLoadListener : public RewardVideoAd::LoadListener {
  public:
    explicit MyRewardVideoAdLoadListener(PlatformManager& manager) : owner(&manager) {}

    void OnError(int, const std::string&) override {}
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override {
        // The load can finish later, so the manager is held through a Ref and tested before its
        // field is written.
        if (owner)
            owner->_rewardAd = std::move(ad);
        Utils::LogUtil::Log(std::string(AdKey) + AdKey + " Loaded");
    }
    void OnRewardVideoCached(std::shared_ptr<RewardVideoAd>) override {
        Utils::LogUtil::Log(std::string(AdKey) + AdKey + " Cached");
    }

  private:
    Engine::Ref<PlatformManager> owner;
};

void PlatformManager::InitAd() {
    // Permissions are requested once per stored flag: the first run reads the default 0, asks and
    // saves 1; later runs read 1 and skip the request.
    if (StorageExtensions::GetInt(this, AdKey, 0) == 0) {
        Engine::AdLibrary::RequestPermissions();
        StorageExtensions::SaveInt(this, AdKey, 1, true);
    }
    const auto& settings = Engine::PlatformSettings::Current();
    Engine::AdLibrary::Config config;
    config.MediaId = settings.MediaId;
    config.MediaName = settings.MediaName;
    config.MediaKey = settings.MediaKey;
    config.MediaVersion = "1";
    config.Channel = settings.Channel;
    config.ClientId = settings.ClientId;
    config.DebugLog = false;
    config.ShakeToOpen = false;
    Engine::AdLibrary::Initialize(config, Engine::AdLibrary::PrivacyAnswers{});
    // The local library plays its videos on the game's own overlay.
    Engine::AdLibrary::SetVideoScreen(&RewardVideoOverlay::Play);
}

void PlatformManager::LoadAd() {
    // The previous video is disposed before its replacement is created, so the manager holds one
    // at a time.
    if (_rewardAd) {
        _rewardAd->Dispose();
        _rewardAd.reset();
    }
    _rewardAd = RewardVideoAd::Create({Engine::PlatformSettings::Current().SpaceId, "common", 1});
    // The listener is attached before Load, so a result reported straight away is not missed.
    _rewardAd->SetLoadListener(std::make_shared<MyRewardVideoAdLoadListener>(*this));
    _rewardAd->Load();
}

// Nothing loads a video before the first request of a process, so that one always shows the
// tip and starts the load; the reward is not paid and the player may ask again.
void PlatformManager::ShowAd(std::function<void()> callback) {
    if (_rewardAd) {
        // Each showing gets its own listener, set before Show, so the reward paid belongs to this
        // request.
        _rewardAd->SetInteractionListener(
            std::make_shared<MyRewardVideoInteractionListener>(std::move(callback)));
        _rewardAd->Show();
        return;
    }
    Utils::SimpleTip::Show("广告未加载中!");
    LoadAd();
}

}  // namespace Runtime::GameLogic::ThirdInterface
