#pragma once
#include <functional>
#include <memory>

namespace Runtime::GameLogic::ThirdInterface {

// The rewarded-video service; the boot pipeline sets the process-wide current one.
class IAdInterface {
  public:
    virtual ~IAdInterface() = default;
    virtual void ShowAd(std::function<void()> callback) = 0;
    virtual void InitAd() = 0;
    virtual void LoadAd() = 0;

    static IAdInterface* Current();
    // A rewarded video through the current service, its reward paid when it is watched; with no
    // service (a build without the ad library) the reward is paid at once.
    static void ShowAdOrReward(std::function<void()> reward);
    static void SetCurrent(std::shared_ptr<IAdInterface> service);
};

}  // namespace Runtime::GameLogic::ThirdInterface
