/*
 * Supplies a monotonic clock, where only the difference between readings means anything, and a
 * sleep that returns at once for zero or negative times.
 */
#include "engine/backend/HeadlessBackend.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"

namespace Engine {

bool HeadlessBackend::Open(std::string&) {
    Application::SetDrawn(false);
    return true;
}

double HeadlessBackend::NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void HeadlessBackend::SleepSeconds(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace Engine
