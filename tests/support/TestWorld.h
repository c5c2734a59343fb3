#pragma once
// A headless world for tests: fixed 1/60 s frames, a seeded random source, and every
// process-wide piece of state reset, so no test depends on another's leftovers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogType.h"
#include "engine/scene/World.h"

class TestWorld {
  public:
    explicit TestWorld(unsigned seed = 1);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine::World& World() { return *world; }
    void Step(int frames = 1, float frameSeconds = 1.0f / 60.0f);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);
    // Steps until the predicate holds or the frame limit is reached; returns whether it held.
    template <class F>
    bool StepUntil(F&& predicate, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate())
                return true;
            Step();
        }
        return predicate();
    }

    struct LogLine {
        Engine::LogType type;
        std::string text;
    };
    const std::vector<LogLine>& Logs() const { return logs; }
    bool Logged(Engine::LogType type, const std::string& part) const;
    std::size_t CountLogs(Engine::LogType type) const;
    void ClearLogs() { logs.clear(); }

  private:
    std::unique_ptr<Engine::World> world;
    std::vector<LogLine> logs;
    int receiver = 0;
};
