#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/GameLogic/ThirdInterface/IUserInterface.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/RewardVideoAd.h"
#include "engine/routine/Routine.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::GameLogic::ThirdInterface {

// Both platform services over the publisher's login and ad libraries. Start-up makes two
// instances, one per interface; each uses only its half. The login half is in
// PlatformManager_Login.cpp, the ad half in PlatformManager_Ad.cpp.
class PlatformManager : public IUserInterface,
                        public IAdInterface,
                        public Quenda::Toolkit::StorageUtils::IStorageUser {
    QUENDA_STORAGE_USER("Runtime.GameLogic.ThirdInterface", "PlatformManager")

    // User service.
    std::string Name() const override { return userName.value_or(""); }
    void SetName(std::string name) override { userName = std::move(name); }
    void Logout() override;
    void Login() override;
    bool CheckLogin() const override { return userName && !userName->empty(); }
    void InitUser(std::function<void()> finished) override;
    Engine::Routine TaskTrySetAccount(std::function<void()> finished);
    Engine::Routine TaskTryLogin();

    // Ad service.
    void ShowAd(std::function<void()> callback) override;
    void InitAd() override;
    void LoadAd() override;
    // The current video: set when a load starts and again when the library reports it loaded.
    const std::shared_ptr<Engine::RewardVideoAd>& RewardAd() const { return _rewardAd; }

    const Engine::Lifetime& GetLifetime() const { return lifetime; }

  private:
    class MyRewardVideoInteractionListener;
    class MyRewardVideoAdLoadListener;

    std::optional<std::string> userName;
    std::shared_ptr<Engine::RewardVideoAd> _rewardAd;
    Engine::Lifetime lifetime;
};

}  // namespace Runtime::GameLogic::ThirdInterface
