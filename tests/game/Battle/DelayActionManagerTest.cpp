/*
 * Checks the delayed-action queue: when an action becomes due, in which order due actions run, and
 * what happens to them on failure or when the manager is destroyed. Some tests call Advance
 * directly with chosen frame times, so the result depends on that arithmetic alone; the others
 * step a TestWorld, where scaled frame time drives the manager. Each test creates its TestWorld
 * before it asks for the manager, which is reached through Instance. The actions capture locals by
 * reference, so they must run or be dropped before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BattleLogic/Managers/DelayActionManager.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using Runtime::BattleLogic::Managers::DelayActionManager;

namespace {

// Steps the manager alone with a constant frame time; returns the step in which `ran` turned true.
int StepOfRun(DelayActionManager& manager, const bool& ran, float delta, int maxSteps = 1000) {
    // Counting starts at 1, so the result is the number of Advance calls made; -1 means the action
    // did not run within maxSteps.
    for (int step = 1; step <= maxSteps; ++step) {
        manager.Advance(delta);
        if (ran)
            return step;
    }
    return -1;
}

TEST(DelayActionManager, RunsWhenTheSinglePrecisionCountdownFallsBelowZero) {
    TestWorld world;
    struct Case {
        int millisecond;
        float delta;
        int step;
    };
    // 500 ms at 0.125 s: after 4 steps exactly 0 remains, which still waits.
    for (Case c : {Case{500, 0.125f, 5}, Case{300, 1.0f / 60.0f, 18}, Case{0, 1.0f / 60.0f, 1}}) {
        // 300 ms at 1/60 s would reach exactly 0 after 18 steps in exact arithmetic and so wait
        // for a 19th. Single precision rounding leaves the remainder just below zero, hence 18. A
        // change to double or to a different order of subtraction can move this number.
        auto& manager = DelayActionManager::Instance();
        bool ran = false;
        manager.DelayWork(c.millisecond, [&] { ran = true; });
        EXPECT_EQ(StepOfRun(manager, ran, c.delta), c.step) << c.millisecond << " ms";
        // The next case uses the manager again, so nothing may be left over from this one.
        EXPECT_EQ(manager.PendingCount(), 0u);
    }
}

TEST(DelayActionManager, DueTogetherRunInCallOrderAndNewOnesWaitForTheNextStep) {
    TestWorld world;
    auto& manager = DelayActionManager::Instance();
    std::vector<std::string> order;
    manager.DelayWork(300, [&] { order.push_back("late-due first call"); });
    manager.DelayWork(100, [&] {
        order.push_back("early-due second call");
        manager.DelayWork(0, [&] { order.push_back("nested"); });
    });
    // One big step makes both due at once: call order wins over due time.
    manager.Advance(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"late-due first call", "early-due second call"}));
    // The nested delay starts at 0 and a step of 0 leaves it at 0, which is not below zero, so it
    // stays queued.
    manager.Advance(0.0f);
    EXPECT_EQ(order.size(), 2u) << "a delay of 0 needs a step with time in it";
    manager.Advance(0.01f);
    EXPECT_EQ(order.back(), "nested");
}

TEST(DelayActionManager, FollowsTheScaledFrameTimeOfTheWorld) {
    TestWorld world;
    auto& manager = DelayActionManager::Instance();
    std::vector<double> at;
    manager.DelayWork(1500, [&] { at.push_back(Engine::Time::RealtimeSinceStart()); });
    manager.DelayWork(3000, [&] { at.push_back(Engine::Time::RealtimeSinceStart()); });
    Engine::Time::SetTimeScale(0);
    world.StepSeconds(10);
    EXPECT_TRUE(at.empty()) << "nothing advances while the time scale is 0";
    Engine::Time::SetTimeScale(1);
    const double resumed = Engine::Time::RealtimeSinceStart();
    world.StepSeconds(3.5f);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0] - resumed, 1.5, 1.5 / 60);
    EXPECT_NEAR(at[1] - at[0], 1.5, 1.5 / 60);
}

TEST(DelayActionManager, PendingActionsDieWithTheManager) {
    TestWorld world;
    bool ran = false;
    auto& manager = DelayActionManager::Instance();
    manager.DelayWork(100, [&] { ran = true; });
    world.World().Destroy(manager.GetSceneObject());
    // The destroyed object is gone after the next step, so Current is read after it.
    world.Step();
    EXPECT_EQ(DelayActionManager::Current(), nullptr);
    world.StepSeconds(1);
    EXPECT_FALSE(ran);
    // A later use creates a fresh manager.
    DelayActionManager::Instance().DelayWork(0, [&] { ran = true; });
    world.Step();
    EXPECT_TRUE(ran);
}

TEST(DelayActionManager, AFailingActionIsReportedOnceAndRetired) {
    TestWorld world;
    auto& manager = DelayActionManager::Instance();
    int calls = 0;
    bool other = false;
    manager.DelayWork(0, [&] {
        ++calls;
        throw Engine::InvalidOperationError("boom");
    });
    // The exception reaches the caller of Advance, yet the action has already left the queue;
    // otherwise it would throw again in every later step.
    EXPECT_THROW(manager.Advance(0.01f), Engine::InvalidOperationError);
    EXPECT_EQ(manager.PendingCount(), 0u);
    manager.DelayWork(0, [&] { other = true; });
    manager.Advance(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(other) << "the step walks a fresh copy after a failure";
}

}  // namespace
