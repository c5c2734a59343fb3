/*
 * Keeps the ad configuration, the permission count and the registered video screen in one State,
 * created on first use. It plays nothing itself: callers fetch the screen through GetVideoScreen
 * and call it.
 */
#include "engine/platform/AdLibrary.h"

namespace Engine {
namespace {
struct State {
    bool initialized = false;
    int permissionRequests = 0;
    AdLibrary::Config config;
    AdLibrary::VideoScreen screen;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

// A desktop has no runtime permissions to ask for; the request is only counted.
void AdLibrary::RequestPermissions() {
    ++S().permissionRequests;
}

void AdLibrary::Initialize(const Config& config, const PrivacyAnswers&) {
    S().config = config;
    S().initialized = true;
}

bool AdLibrary::IsInitialized() {
    return S().initialized;
}
int AdLibrary::PermissionRequests() {
    return S().permissionRequests;
}
const AdLibrary::Config& AdLibrary::CurrentConfig() {
    return S().config;
}
void AdLibrary::SetVideoScreen(VideoScreen screen) {
    S().screen = std::move(screen);
}
// An empty function means no screen is registered, so test it before calling. The reference
// follows later SetVideoScreen and Reset calls.
const AdLibrary::VideoScreen& AdLibrary::GetVideoScreen() {
    return S().screen;
}
void AdLibrary::Reset() {
    S() = State{};
}

}  // namespace Engine
