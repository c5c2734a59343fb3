#pragma once
#include <functional>
#include <string>

namespace Engine {

// Local stand-in of the publisher's rewarded-video library: configuration, the one-time
// permission request, and the screen that plays a video (RewardVideoAd asks it). The library
// has no pictures of its own: the application registers the screen that shows a video.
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

    // One showing of a video: what it rewards and how long it runs (real seconds).
    struct Video {
        std::string SpaceId;
        std::string RewardName;
        int RewardAmount = 0;
        float Seconds = 0;
    };
    enum class VideoEnd { Completed, Skipped, Failed };
    // Plays the video and calls `ended` once when it is over.
    using VideoScreen = std::function<void(const Video& video, std::function<void(VideoEnd)> ended)>;

    static void RequestPermissions();
    static void Initialize(const Config& config, const PrivacyAnswers& privacy);
    static bool IsInitialized();
    static int PermissionRequests();
    static const Config& CurrentConfig();
    static void SetVideoScreen(VideoScreen screen);
    static const VideoScreen& GetVideoScreen();
    static void Reset();
};

}  // namespace Engine
