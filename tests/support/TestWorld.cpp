/*
 * Owns one world per test and drives it frame by frame while recording what is logged. Global
 * state is reset before the world exists and after it is gone, and the log receiver covers the
 * time between.
 */
#include "support/TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestReset.h"

TestWorld::TestWorld(unsigned seed) {
    ResetProcessState();
    Engine::Random::Seed(seed);
    Engine::Debug::SetEcho(false);
    // The receiver captures this object, so it must be removed before the object dies.
    receiver =
        Engine::Debug::AddReceiver([this](const std::string& text, const std::string&, Engine::LogType type) {
            logs.push_back({type, text});
        });
    world = std::make_unique<Engine::World>();
}

TestWorld::~TestWorld() {
    // The world goes first, while the singletons its objects may use in their teardown still
    // exist.
    world.reset();
    ResetProcessState();
    Engine::Debug::RemoveReceiver(receiver);
}

void TestWorld::Step(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) world->Frame(frameSeconds);
}

void TestWorld::StepSeconds(float seconds, float frameSeconds) {
    // Rounding in the summed frame times could leave the clock a hair short and cost an extra
    // frame, hence the small allowance. Real time is used, so the loop also ends at time scale 0.
    double until = Engine::Time::RealtimeSinceStart() + seconds - 1e-6;
    while (Engine::Time::RealtimeSinceStart() < until) Step(1, frameSeconds);
}

bool TestWorld::Logged(Engine::LogType type, const std::string& part) const {
    for (auto& l : logs)
        if (l.type == type && l.text.find(part) != std::string::npos)
            return true;
    return false;
}

std::size_t TestWorld::CountLogs(Engine::LogType type) const {
    std::size_t n = 0;
    for (auto& l : logs)
        if (l.type == type)
            ++n;
    return n;
}
