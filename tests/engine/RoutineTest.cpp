/*
 * Runs coroutines on a host component and checks when they resume, when they end and what happens
 * when one throws. Each routine reports through an int or a vector that it holds by reference, and
 * the tests compare these after stepping the world a known number of frames. StartRoutine runs a
 * body up to its first wait, and later steps carry it on.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

class Host : public Engine::Behaviour {
  public:
    std::string_view ComponentTypeName() const override { return "Host"; }
};

// The coroutine keeps the reference, not a copy, so the int must outlive the last resume.
Engine::Routine WaitThenMark(float seconds, int& marks) {
    co_await Engine::Wait(seconds);
    ++marks;
}

Engine::Routine Failing() {
    co_await Engine::NextFrame();
    throw Engine::InvalidOperationError("routine failed");
}

Engine::Routine Counting(int& counter) {
    // The loop has no exit, so the routine goes on until its host is destroyed.
    for (;;) {
        ++counter;
        co_await Engine::NextFrame();
    }
}

Engine::Routine Outer(std::vector<int>& order, int& marks) {
    order.push_back(1);
    co_await WaitThenMark(0.1f, marks);
    order.push_back(2);
}

class RoutineTest : public ::testing::Test {
  protected:
    TestWorld test;
    Host& host = test.World().CreateObject("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitDoesNotAdvanceWhileTheTimeScaleIsZero) {
    int marks = 0;
    host.StartRoutine(WaitThenMark(0.5f, marks));
    Engine::Time::SetTimeScale(0);
    test.Step(600);
    EXPECT_EQ(marks, 0);
    Engine::Time::SetTimeScale(1);
    // At 60 steps a second, 29 steps make 0.483 s and 31 make 0.517 s, so the 0.5 s wait ends
    // between the two checks. The 600 steps at scale zero must add nothing.
    test.Step(29);
    EXPECT_EQ(marks, 0);
    test.Step(2);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
    int marks = 0;
    // The captures live in the lambda object, not in the coroutine, so the lambda needs a name
    // that lasts through the stepping. A temporary would leave them dangling at the next resume.
    auto realtime = [&]() -> Engine::Routine {
        co_await Engine::WaitRealtime(0.5f);
        ++marks;
    };
    host.StartRoutine(realtime());
    Engine::Time::SetTimeScale(0);
    test.Step(31);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, RoutineRunsAtOnceToItsFirstWaitAndEndsWithItsHost) {
    int counter = 0;
    host.StartRoutine(Counting(counter));
    EXPECT_EQ(counter, 1);
    test.Step(3);
    // One count at the start and one for each of the three steps.
    EXPECT_EQ(counter, 4);
    test.World().Destroy(host.GetSceneObject());
    test.Step();  // the routine still resumes in the frame the host is marked
    int afterDestroy = counter;
    test.Step(5);
    EXPECT_EQ(counter, afterDestroy);
    EXPECT_EQ(test.World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, AnExceptionInOneRoutineIsLoggedAndTheOthersGoOn) {
    int counter = 0;
    host.StartRoutine(Failing());
    host.StartRoutine(Counting(counter));
    test.Step(3);
    EXPECT_TRUE(test.Logged(Engine::LogType::Exception, "Host (Host): routine failed"));
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(test.World().Routines().Count(), 1u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    std::vector<int> order;
    int marks = 0;
    host.StartRoutine(Outer(order, marks));
    EXPECT_EQ(order, std::vector<int>{1});
    // Five steps are 0.083 s, short of the inner 0.1 s wait, and eight are 0.133 s. The 2 is
    // pushed only after the inner routine has ended.
    test.Step(5);
    EXPECT_EQ(marks, 0);
    test.Step(3);
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, WaitUntilAndAsyncOperationsArePolledOncePerFrame) {
    struct Op {
        int polls = 0;
        // Asking changes the answer: the third poll is the first to say yes. A poll at the start
        // or two in one frame would therefore finish the routine too early.
        bool IsDone() { return ++polls >= 3; }
    } op;
    bool finished = false;
    auto waiting = [&]() -> Engine::Routine {
        co_await op;
        finished = true;
    };
    host.StartRoutine(waiting());
    test.Step(2);
    EXPECT_FALSE(finished);
    test.Step();
    EXPECT_TRUE(finished);
    EXPECT_EQ(op.polls, 3);
}

}  // namespace
