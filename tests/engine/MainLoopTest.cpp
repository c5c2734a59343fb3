// The main loop's pacing: frames wait for the target rate except the unpaced ones of start-up,
// which neither wait nor present more often than the target rate.
#include <gtest/gtest.h>

#include "engine/backend/IBackend.h"
#include "engine/backend/MainLoop.h"
#include "engine/core/Application.h"
#include "support/TestWorld.h"

namespace {

// A clock that only the loop's waits move, plus 1 ms of work per frame.
class ClockBackend : public Engine::IBackend {
  public:
    bool Open(std::string&) override { return true; }
    void PollInput(Engine::World&) override { now += 0.001; }
    void Render(Engine::World&) override { ++renders; }
    bool FixedStep() const override { return false; }
    bool Fast() const override { return false; }
    double NowSeconds() override { return now; }
    void SleepSeconds(double seconds) override {
        ++sleeps;
        if (seconds > 0)
            now += seconds;
    }
    bool CloseRequested() const override { return false; }

    double now = 0;
    int renders = 0;
    int sleeps = 0;
};

TEST(MainLoopTest, UnpacedFramesRunBackToBackAndStillDrawAtTheTargetRate) {
    TestWorld test;
    ClockBackend backend;
    Engine::Application::RunFramesUnpaced(30);
    Engine::MainLoop::Run(test.World(), backend, {.maxFrames = 30, .stop = {}});
    EXPECT_EQ(backend.sleeps, 0);
    EXPECT_NEAR(backend.now, 0.030, 1e-9) << "30 frames of 1 ms work, no waiting";
    EXPECT_EQ(backend.renders, 2) << "drawn at 0 ms and again once 1/60 s had passed";

    Engine::MainLoop::Run(test.World(), backend, {.maxFrames = 10, .stop = {}});
    EXPECT_EQ(backend.sleeps, 10) << "the budget is spent: paced again";
    EXPECT_EQ(backend.renders, 12);
}

TEST(MainLoopTest, EndingUnpacedFramesPacesTheNextFrame) {
    TestWorld test;
    ClockBackend backend;
    Engine::Application::RunFramesUnpaced(100);
    Engine::Application::EndUnpacedFrames();
    Engine::MainLoop::Run(test.World(), backend, {.maxFrames = 3, .stop = {}});
    EXPECT_EQ(backend.sleeps, 3);
    EXPECT_NEAR(backend.now, 3.0 / 60.0, 1e-9);
}

}  // namespace
