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
    static void SetCurrent(std::shared_ptr<IAdInterface> service);
};

}  // namespace Runtime::GameLogic::ThirdInterface
