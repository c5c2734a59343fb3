/*
 * Drives an ad through its states and reports the steps to its listeners. Load starts a routine
 * that calls Answer a frame later, which ends in Loaded or Failed. Show hands the video to the
 * screen, whose callback enters Ended and makes the ad Loaded again for another showing. Load,
 * Answer and Ended ignore calls that do not fit the state, while Show reports an error.
 */
#include "engine/platform/RewardVideoAd.h"

#include "engine/platform/PlatformSettings.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
// The load answer a frame later; the routine ends unanswered when the ad is gone.
Routine AnswerLater(std::weak_ptr<RewardVideoAd> weak, void (RewardVideoAd::*answer)()) {
    co_await NextFrame();
    if (auto ad = weak.lock())
        (ad.get()->*answer)();
}
}  // namespace

std::shared_ptr<RewardVideoAd> RewardVideoAd::Create(Request request) {
    // std::make_shared cannot reach the private constructor. The ad must be owned by a shared_ptr,
    // because weak_from_this and shared_from_this depend on it.
    return std::shared_ptr<RewardVideoAd>(new RewardVideoAd(std::move(request)));
}

void RewardVideoAd::Load() {
    if (state != State::Created)
        return;
    state = State::Loading;
    if (!World::HasCurrent()) {
        state = State::Failed;
        if (auto listener = loadListener)
            listener->OnError(NoWorldCode, "no main loop to answer on");
        return;
    }
    std::weak_ptr<RewardVideoAd> weak = weak_from_this();
    World::Current().Routines().Start(AnswerLater(weak, &RewardVideoAd::Answer), weak, this, "RewardVideoAd");
}

void RewardVideoAd::Answer() {
    // A Dispose during the wait has set the state to Disposed, so the answer is dropped.
    if (state != State::Loading)
        return;
    // The listener may drop this ad; keep it until the answer is delivered.
    auto self = shared_from_this();
    // The copy keeps the listener alive for both calls below, even if the first one calls Dispose,
    // which clears loadListener.
    auto listener = loadListener;
    if (PlatformSettings::Current().Inventory == PlatformSettings::VideoInventory::None) {
        state = State::Failed;
        if (listener)
            listener->OnError(NoFillCode, "no ad to fill the request");
        return;
    }
    state = State::Loaded;
    if (listener) {
        listener->OnRewardVideoAdLoad(self);
        listener->OnRewardVideoCached(self);
    }
}

void RewardVideoAd::Show() {
    // Taken once, so the whole showing reports to this listener even if another is set meanwhile.
    auto listener = interactionListener;
    const auto& screen = AdLibrary::GetVideoScreen();
    if (state != State::Loaded || !screen) {
        if (listener)
            listener->OnVideoError();
        return;
    }
    state = State::Showing;
    if (listener)
        listener->OnAdShow();
    AdLibrary::Video video{request.SpaceId, request.RewardName, request.RewardAmount,
                           PlatformSettings::Current().VideoSeconds};
    // The screen holds the ad until the showing ends, so it ends even when the ad was dropped.
    screen(video,
           [self = shared_from_this(), listener](AdLibrary::VideoEnd end) { self->Ended(end, listener); });
}

void RewardVideoAd::Ended(AdLibrary::VideoEnd end, const std::shared_ptr<InteractionListener>& listener) {
    if (state != State::Showing)
        return;  // a second report of the same showing
    // Set before the events go out, so a listener can call Show again from one of them.
    state = disposed ? State::Disposed : State::Loaded;
    if (!listener)
        return;
    // Only a video watched to the end reports a reward; a skip closes without one, and a failure
    // sends OnVideoError alone.
    switch (end) {
        case AdLibrary::VideoEnd::Completed:
            listener->OnVideoComplete();
            listener->OnRewardVerify(true, request.RewardAmount, request.RewardName, 0, "");
            listener->OnAdClose();
            break;
        case AdLibrary::VideoEnd::Skipped:
            listener->OnSkippedVideo();
            listener->OnAdClose();
            break;
        case AdLibrary::VideoEnd::Failed:
            listener->OnVideoError();
            break;
    }
}

void RewardVideoAd::Dispose() {
    disposed = true;
    // A running showing keeps its state so that Ended still accepts its report; Ended then reads
    // disposed and finishes in Disposed.
    if (state != State::Showing)
        state = State::Disposed;
    loadListener.reset();
}

}  // namespace Engine
