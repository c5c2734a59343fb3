#pragma once
#include <memory>
#include <string>

#include "engine/platform/AdLibrary.h"

namespace Engine {

// A rewarded video of the local ad library. Made for a request, it loads (the answer arrives on
// the main thread a frame later, like a network round trip, and the settings' inventory decides
// between a video and no fill), then plays on the library's video screen as often as it is
// shown. A showing ends exactly once: watched to the end, skipped, or failed.
class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd> {
  public:
    struct Request {
        std::string SpaceId;
        std::string RewardName;
        int RewardAmount = 0;
    };

    class LoadListener {
      public:
        virtual ~LoadListener() = default;
        virtual void OnError(int code, const std::string& message) = 0;
        virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
        virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
    };

    // The playback events of one showing.
    class InteractionListener {
      public:
        virtual ~InteractionListener() = default;
        virtual void OnAdShow() = 0;
        virtual void OnAdClose() = 0;
        virtual void OnVideoComplete() = 0;
        virtual void OnVideoError() = 0;
        virtual void OnSkippedVideo() = 0;
        virtual void OnRewardVerify(bool verified, int amount, const std::string& name, int code,
                                    const std::string& message) = 0;
    };

    enum class State { Created, Loading, Loaded, Failed, Showing, Disposed };

    static constexpr int NoFillCode = 20001;
    static constexpr int NoWorldCode = 20002;

    static std::shared_ptr<RewardVideoAd> Create(Request request);

    void SetLoadListener(std::shared_ptr<LoadListener> listener) { loadListener = std::move(listener); }
    void SetInteractionListener(std::shared_ptr<InteractionListener> listener) {
        interactionListener = std::move(listener);
    }
    // Starts loading; a second call while loading or after it is ignored.
    void Load();
    // Plays the video on the screen; anything but a loaded, idle video reports a video error.
    void Show();
    // No more load answers or showings; a showing already on screen still ends.
    void Dispose();

    State GetState() const { return state; }
    const Request& GetRequest() const { return request; }

  private:
    explicit RewardVideoAd(Request r) : request(std::move(r)) {}
    void Answer();
    void Ended(AdLibrary::VideoEnd end, const std::shared_ptr<InteractionListener>& listener);

    Request request;
    State state = State::Created;
    bool disposed = false;
    std::shared_ptr<LoadListener> loadListener;
    std::shared_ptr<InteractionListener> interactionListener;
};

}  // namespace Engine
