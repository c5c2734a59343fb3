/*
 * Drives a state machine through starting, changing, refusing, clearing and updating, and compares
 * the exact order of callbacks. The fixture registers three states whose callbacks write to one
 * log, and tests empty that log between steps so that each comparison covers just the latest
 * action. Changes made from inside an enter callback get special attention, because they nest
 * within the change already running. The last test uses integer keys to chain states this way.
 */
#include "toolkit/StateMachineUtils/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "toolkit/StateMachineUtils/StateMachineExtension.h"

namespace {

using Quenda::Toolkit::StateMachineUtils::AbstractState;
using Quenda::Toolkit::StateMachineUtils::StateMachine;
using Quenda::Toolkit::StateMachineUtils::StateMachineExtension;

// None is what the machine reports as current when no state is active. Missing is never registered
// and stands for an unknown key.
enum class Step { None = 0, A = 1, B = 2, C = 3, Missing = 9 };

// Uses the numeric value as an index into the literal, so B = 2 gives "B". It holds for 0 to 3;
// Missing is 9 and must not be passed.
std::string Name(Step s) {
    return std::string(1, "0ABC"[static_cast<int>(s)]);
}

// A machine with states A, B, C that log every enter, exit and change.
class StateMachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The callbacks capture s by value, since they run long after the loop variable is gone.
        for (Step s : {Step::A, Step::B, Step::C})
            StateMachineExtension::AddState(machine, s)
                .OnEnter([this, s] { log.push_back("enter " + Name(s)); })
                .OnExit([this, s] { log.push_back("exit " + Name(s)); });
        machine.OnStateChanged(
            [this](Step from, Step to) { log.push_back("changed " + Name(from) + Name(to)); });
    }

    // The cast has no run-time check, so the stored state must really be an AbstractState.
    AbstractState& State(Step s) { return static_cast<AbstractState&>(*machine.States().At(s)); }
    // Hands over the collected lines and leaves the log empty, so the next check sees only later
    // events.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    StateMachine<Step> machine;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(StateMachineTest, StartEntersWithoutExitOrChangeNotice) {
    EXPECT_EQ(machine.FrameCountOfCurrentState, 1);
    machine.StartState(Step::B);
    EXPECT_EQ(TakeLog(), (Log{"enter B"}));
    EXPECT_EQ(machine.CurrentStateId(), Step::B);
    // A start has no state to come from, so previous and current are the same.
    EXPECT_EQ(machine.PreviousStateId(), Step::B);
    EXPECT_EQ(machine.FrameCountOfCurrentState, 0);

    machine.StartState(Step::A);  // again: still no exit of B
    EXPECT_EQ(TakeLog(), (Log{"enter A"}));
}

TEST_F(StateMachineTest, ChangeNotifiesBeforeEnter) {
    machine.StartState(Step::A);
    TakeLog();
    machine.ChangeState(Step::B);
    EXPECT_EQ(TakeLog(), (Log{"exit A", "changed AB", "enter B"}));
    EXPECT_EQ(machine.PreviousStateId(), Step::A);
    EXPECT_EQ(machine.CurrentStateId(), Step::B);
    // A change leaves the frame count at 1, whereas StartState leaves it at 0.
    EXPECT_EQ(machine.FrameCountOfCurrentState, 1);
}

TEST_F(StateMachineTest, ChangeFromInsideEnterRunsNestedWalkInOrder) {
    // This is added after the logging callback, so "enter B" is written before the nested change
    // begins.
    State(Step::B).OnEnter([this] { machine.ChangeState(Step::C); });
    machine.StartState(Step::A);
    TakeLog();

    machine.ChangeState(Step::B);
    EXPECT_EQ(TakeLog(), (Log{"exit A", "changed AB", "enter B", "exit B", "changed BC", "enter C"}));
    EXPECT_EQ(machine.CurrentStateId(), Step::C);
    // The nested change finishes before the outer one returns. The outer call must not write the
    // ids after running the enter callbacks, or it would undo this result.
    EXPECT_EQ(machine.PreviousStateId(), Step::B);
}

TEST_F(StateMachineTest, RefusedChangesAreSilentNoOps) {
    // Conditions replace each other, unlike enter callbacks, which add up. C therefore refuses
    // entry for the whole test.
    State(Step::C).OnCondition([] { return true; }).OnCondition([] { return false; });  // the second replaces
    machine.ChangeState(Step::B);                                                       // never started
    EXPECT_TRUE(TakeLog().empty());

    machine.StartState(Step::Missing);  // stays unstarted
    machine.ChangeState(Step::B);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(machine.CurrentStateId(), Step::None);

    machine.StartState(Step::A);
    TakeLog();
    // Three reasons for refusal: already the current state, no such state, and a condition that
    // returns false.
    for (Step target : {Step::A, Step::Missing, Step::C}) {
        machine.ChangeState(target);
        EXPECT_TRUE(TakeLog().empty()) << static_cast<int>(target);
        EXPECT_EQ(machine.CurrentStateId(), Step::A);
    }
}

TEST_F(StateMachineTest, CallbacksRunInOrderAdded) {
    State(Step::A).OnEnter([this] { log.push_back("second"); });
    // The extension function appends to the same callbacks as the member function.
    StateMachineExtension::OnEnter(State(Step::A), [this] { log.push_back("third"); });
    machine.StartState(Step::A);
    EXPECT_EQ(TakeLog(), (Log{"enter A", "second", "third"}));
}

TEST_F(StateMachineTest, DuplicateKeyFailsAndKeepsFirstState) {
    // AddState throws before OnEnter is reached, so the "dup" callback is never attached to the
    // existing state.
    EXPECT_THROW(StateMachineExtension::AddState(machine, Step::A).OnEnter([this] { log.push_back("dup"); }),
                 Engine::InvalidOperationError);
    EXPECT_EQ(machine.States().Count(), 3u);
    machine.StartState(Step::A);
    EXPECT_EQ(TakeLog(), (Log{"enter A"}));
}

TEST_F(StateMachineTest, ClearForgetsStatesUntilRebuilt) {
    machine.StartState(Step::A);
    machine.ChangeState(Step::B);
    TakeLog();

    machine.Clear();
    EXPECT_TRUE(TakeLog().empty());  // no exit
    EXPECT_EQ(machine.CurrentStateId(), Step::None);
    // Clear resets the current id but leaves the previous one, A from the change above.
    EXPECT_EQ(machine.PreviousStateId(), Step::A);
    machine.ChangeState(Step::C);
    EXPECT_TRUE(TakeLog().empty());

    StateMachineExtension::AddState(machine, Step::A).OnEnter([this] { log.push_back("new A"); });
    StateMachineExtension::AddState(machine, Step::C).OnEnter([this] { log.push_back("new C"); });
    machine.ChangeState(Step::C);  // added but not started
    EXPECT_TRUE(TakeLog().empty());
    machine.StartState(Step::A);
    machine.ChangeState(Step::C);
    // The change listener from SetUp survives Clear. No exit line appears because the rebuilt A
    // was given no exit callback.
    EXPECT_EQ(TakeLog(), (Log{"new A", "changed AC", "new C"}));
}

TEST_F(StateMachineTest, UpdateForwardsAndCountsFrameTime) {
    int updates = 0;
    State(Step::A).OnUpdate([&] { ++updates; });
    Engine::Time::Reset();
    Engine::Time::BeginFrame(0.05f);

    machine.Update();  // not started: counters still move
    // The count starts at 1 on a new machine, so a single update makes it 2.
    EXPECT_EQ(machine.FrameCountOfCurrentState, 2);

    machine.StartState(Step::A);
    machine.Update();
    machine.Update();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(machine.FrameCountOfCurrentState, 2);
    // Two updates of 0.05 s give 0.1 s. The update before the start is not included, because
    // StartState resets the time.
    EXPECT_FLOAT_EQ(machine.SecondsOfCurrentState, 0.1f);
    // The clock is shared, so it is reset for the tests that follow.
    Engine::Time::Reset();
}

TEST(StateMachineIntKeys, AdvancesFromInsideEnterLikeAPipeline) {
    StateMachine<int> pipeline;
    std::vector<int> entered;
    for (int node = 1; node <= 3; ++node)
        StateMachineExtension::AddState(pipeline, node).OnEnter([&, node] {
            // CurrentStateId already names this node while its enter callback runs, which is what
            // makes adding 1 lead to the next.
            entered.push_back(node);
            pipeline.ChangeState(pipeline.CurrentStateId() + 1);  // past the last node: no state, no-op
        });
    // The whole chain runs inside this call: entering 1 changes to 2, then to 3, and the change to
    // 4 is refused before the calls unwind.
    pipeline.StartState(1);
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pipeline.CurrentStateId(), 3);
}

}  // namespace
