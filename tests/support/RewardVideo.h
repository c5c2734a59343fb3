#pragma once
// The real rewarded-video service over the local ad library, as start-up installs it, and a
// viewer that ends the video on screen the way a player does.
#include <memory>

#include "Runtime/GameLogic/ThirdInterface/PlatformManager.h"
#include "Runtime/GameLogic/ThirdInterface/RewardVideoOverlay.h"
#include "engine/platform/PlatformSettings.h"

class TestWorld;

namespace RewardVideoTest {

// How the player meets the video.
enum class Viewing { Watched, Closed, NoInventory };
const char* ToString(Viewing viewing);

// Installs the service as the current one and makes its first request (the tip and the load)
// so the next request plays a video; with NoInventory the library has none to give.
std::shared_ptr<Runtime::GameLogic::ThirdInterface::PlatformManager> InstallAdService(TestWorld& test,
                                                                                      Viewing viewing);

// The overlay on screen, or nullptr.
Runtime::GameLogic::ThirdInterface::RewardVideoOverlay* Overlay();

// Ends the video on screen as the viewing says: watched to the end, or closed halfway. Returns
// whether a video was on screen; with NoInventory none may be.
bool EndVideo(TestWorld& test, Viewing viewing);

}  // namespace RewardVideoTest
