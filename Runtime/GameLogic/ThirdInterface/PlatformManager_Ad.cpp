#include "Runtime/GameLogic/ThirdInterface/PlatformManager.h"
#include "Runtime/Utils/SimpleTip.h"
#include "engine/platform/AdLibrary.h"
#include "engine/platform/PlatformSettings.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::ThirdInterface {

using Quenda::Toolkit::StorageUtils::StorageExtensions;

void PlatformManager::InitAd() {
    if (StorageExtensions::GetInt(this, "PlatformManager_Ad", 0) == 0) {
        Engine::AdLibrary::RequestPermissions();
        StorageExtensions::SaveInt(this, "PlatformManager_Ad", 1, true);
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
}

// The local ad library has no video inventory yet, so no video ever becomes ready: ShowAd
// always takes the "not loaded" path (the tip, no reward), as on a device without fill.
void PlatformManager::LoadAd() {}

void PlatformManager::ShowAd(std::function<void()>) {
    Utils::SimpleTip::Show("广告未加载中!");
    LoadAd();
}

}  // namespace Runtime::GameLogic::ThirdInterface
