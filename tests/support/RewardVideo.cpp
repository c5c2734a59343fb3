/*
 * Sets up the real ad service with or without videos to give, and plays the viewer for whatever
 * video is on screen. InstallAdService uses up the request that only loads, so a test's own
 * request can play at once, and EndVideo then steps the world past the clip's end.
 */
#include "support/RewardVideo.h"

#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "support/TestWorld.h"

namespace RewardVideoTest {

using Runtime::GameLogic::ThirdInterface::PlatformManager;
using Runtime::GameLogic::ThirdInterface::RewardVideoOverlay;

const char* ToString(Viewing viewing) {
    switch (viewing) {
        case Viewing::Watched:
            return "watched to the end";
        case Viewing::Closed:
            return "closed halfway";
        case Viewing::NoInventory:
            return "no inventory";
    }
    return "";
}

std::shared_ptr<PlatformManager> InstallAdService(TestWorld& test, Viewing viewing) {
    // Works on a copy of the current settings, so a SpaceId or other value set by the test is
    // kept.
    auto settings = Engine::PlatformSettings::Current();
    settings.Inventory = viewing == Viewing::NoInventory ? Engine::PlatformSettings::VideoInventory::None
                                                         : Engine::PlatformSettings::VideoInventory::Load;
    Engine::PlatformSettings::SetCurrent(settings);
    auto service = std::make_shared<PlatformManager>();
    service->InitAd();
    Runtime::GameLogic::ThirdInterface::IAdInterface::SetCurrent(service);
    // The empty action keeps this loading request out of the test's payment count.
    service->ShowAd([] {});
    test.Step(2);
    return service;
}

RewardVideoOverlay* Overlay() {
    return Engine::World::Current().FindObjectOfType<RewardVideoOverlay>();
}

bool EndVideo(TestWorld& test, Viewing viewing) {
    RewardVideoOverlay* overlay = Overlay();
    if (!overlay)
        return false;
    // Read now, because the overlay may be gone after the steps below.
    const float length = overlay->Seconds();
    if (viewing == Viewing::Closed) {
        test.StepSeconds(length / 2);
        // By its path, as the bot finds it.
        Engine::SceneObject* close = Overlay()->GetSceneObject().Find(RewardVideoOverlay::ClosePath);
        if (!close || !close->GetComponent<Engine::Button>()->Click())
            return false;
    }
    // Runs for the full length in both cases. A 5 second clip closed at 2.5 is followed to 7.6
    // seconds, so a payment that ignored the closing would show.
    test.StepSeconds(length + 0.1f);
    return true;
}

}  // namespace RewardVideoTest
