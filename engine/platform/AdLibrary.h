#pragma once
#include <string>

namespace Engine {

// Local stand-in of the publisher's rewarded-video library: configuration and the one-time
// permission request. Videos themselves come with the ad screens.
class AdLibrary {
  public:
    struct Config {
        std::string MediaId, MediaName, MediaKey, MediaVersion, Channel, ClientId;
        bool DebugLog = false;
        bool ShakeToOpen = false;
    };
    // The privacy controller's answers; the game refuses every kind of device data.
    struct PrivacyAnswers {
        bool CanUseLocation = false;
        bool CanUsePhoneState = false;
        bool CanUseWifiState = false;
        bool CanWriteExternalStorage = false;
        bool CanUseDeviceId = false;
        bool CanUseOaid = false;
    };

    static void RequestPermissions();
    static void Initialize(const Config& config, const PrivacyAnswers& privacy);
    static bool IsInitialized();
    static int PermissionRequests();
    static const Config& CurrentConfig();
    static void Reset();
};

}  // namespace Engine
