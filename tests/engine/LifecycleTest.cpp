// Lifecycle and frame order, checked with probe behaviours on a real tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestWorld.h"

namespace {

// The shared record of the order of events. Probes, recording routines and the tween callback
// append to it, and the tests compare it whole, so one extra or missing step fails them.
std::vector<std::string> journal;

// Writes its tag and the name of the step to the journal at each lifecycle hook.
class Probe : public Engine::Behaviour {
  public:
    explicit Probe(std::string tag) : tag(std::move(tag)) {}
    std::string_view ComponentTypeName() const override { return "Probe"; }
    std::string tag;
    bool throwInUpdate = false;

  protected:
    void OnCreate() override { journal.push_back(tag + ".create"); }
    void OnStart() override { journal.push_back(tag + ".start"); }
    void OnUpdate() override {
        journal.push_back(tag + ".update");
        // Thrown after the journal entry, so the update is on record even when it fails.
        if (throwInUpdate)
            throw Engine::InvalidOperationError("boom");
    }
    void OnDestroy() override { journal.push_back(tag + ".destroy"); }
};

// Never finishes by itself: it writes one entry each time it is resumed. The tag is taken by value
// because the coroutine outlives the call that started it, and a reference to the caller's
// temporary would dangle.
Engine::Routine Recording(std::string tag) {
    for (;;) {
        journal.push_back(tag + ".routine");
        co_await Engine::NextFrame();
    }
}

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal is a global and would otherwise carry the entries of one test into the next.
    void SetUp() override { journal.clear(); }
    TestWorld test;
};

TEST_F(LifecycleTest, FrameRunsStartsThenUpdatesThenRoutinesThenTweensThenDestruction) {
    auto& a = test.World().CreateObject("A");
    auto& probe = a.AddComponent<Probe>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create"}));  // creation runs during attachment
    probe.StartRoutine(Recording("a"));
    float tweened = 0;
    // The tween observes A's lifetime, which ties it to the object. Its setter writes to the
    // journal, which shows where in the frame tweens run.
    Engine::TweenSystem::Instance().Add(std::make_unique<Engine::Tween>(
        [&] { return tweened; }, [&](float v) { journal.push_back("tween"), tweened = v; }, 1.0f, 1.0f,
        a.GetLifetime().Observe()));
    // Drops whatever was written during set-up, so the next comparison covers exactly one frame.
    journal.clear();

    test.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.update", "a.routine", "tween"}));

    // A marked object takes no more frame steps; it is removed at the end of the frame.
    journal.clear();
    test.World().Destroy(a);
    test.Step();
    // The update is gone, but the routine and the tween still run in this frame, because the
    // object exists until its removal at the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.routine", "tween", "a.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesItsBehavioursAtFirstActivation) {
    auto& a = test.World().CreateObject("A");
    a.SetActive(false);
    a.AddComponent<Probe>("a");
    test.Step();
    EXPECT_TRUE(journal.empty());
    a.SetActive(true);
    // SetActive itself runs the creation step. The start step waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create"}));
    test.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, UpdatesRunInTreeOrderAndDestructionGoesChildrenFirstInReverse) {
    auto& root = test.World().CreateObject("Root");
    auto& b = root.CreateChild("B");
    auto& c = root.CreateChild("C");
    // Probes are added to C before B on purpose: the expected order comes from the tree and not
    // from the order of attachment.
    root.AddComponent<Probe>("root");
    c.AddComponent<Probe>("c");
    b.AddComponent<Probe>("b1");
    b.AddComponent<Probe>("b2");
    // The first frame takes the start steps, so that the second one holds updates alone.
    test.Step();
    journal.clear();
    test.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"root.update", "b1.update", "b2.update", "c.update"}));
    journal.clear();
    test.World().DestroyImmediate(root);
    // The exact reverse of the update order, for objects as well as for the two components of B.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.destroy", "b2.destroy", "b1.destroy", "root.destroy"}));
}

TEST_F(LifecycleTest, UpdatesFollowActivationEnablingAndNewComponentsBetweenFrames) {
    auto& a = test.World().CreateObject("A");
    auto& child = a.CreateChild("Child");
    auto& probe = child.AddComponent<Probe>("c");
    test.Step();
    journal.clear();
    // The probe sits on the child, so this checks that an inactive parent silences what is below
    // it.
    a.SetActive(false);
    test.Step();
    EXPECT_TRUE(journal.empty());
    a.SetActive(true);
    probe.SetEnabled(false);
    test.Step();
    EXPECT_TRUE(journal.empty());
    probe.SetEnabled(true);
    a.AddComponent<Probe>("late");
    test.Step();
    // The late probe is on the parent and so updates before the child's. There is no second
    // "c.start": activating or enabling again does not repeat the start step.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.start", "late.update", "c.update"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnlyAfterTheMarkedObjectIsRemovedAtTheEndOfTheFrame) {
    auto& a = test.World().CreateObject("A");
    Engine::Ref<Engine::SceneObject> ref(&a);
    Engine::Ref<Probe> probe(&a.AddComponent<Probe>("a"));
    test.World().Destroy(a);
    // Destroy just marks the object, so code later in the same frame can still use the reference.
    EXPECT_TRUE(ref);
    test.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // Access through an empty Ref throws instead of touching freed memory.
    EXPECT_THROW(probe->tag, Engine::NullReferenceError);
}

// A duplicate marked in its creation step (a second first scene, a second singleton) must not
// start: its start step would redo the work of the one that stays.
TEST_F(LifecycleTest, BehavioursOfAnObjectMarkedBeforeItsFirstFrameNeverStart) {
    auto& root = test.World().CreateObject("Root");
    auto& child = root.CreateChild("Child");
    root.AddComponent<Probe>("root");
    child.AddComponent<Probe>("child");
    test.World().Destroy(root);
    test.Step();
    // Creation ran on attachment, before the mark, and is still paired with a destroy step.
    // Marking the root covers the child too.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.create", "child.create", "child.destroy", "root.destroy"}));
}

TEST_F(LifecycleTest, AnExceptionInOneUpdateIsLoggedWithItsOwnerAndTheOthersGoOn) {
    auto& a = test.World().CreateObject("Thrower");
    a.AddComponent<Probe>("a").throwInUpdate = true;
    // Created after the thrower, so its update comes later in the same frame and would be lost if
    // the exception ended the loop.
    test.World().CreateObject("B").AddComponent<Probe>("b");
    test.Step();
    // The log line is made of the object's name, the component's type name and the exception's
    // text.
    EXPECT_TRUE(test.Logged(Engine::LogType::Exception, "Thrower (Probe): boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.update"), journal.end());
}

TEST_F(LifecycleTest, ObjectsKeptAcrossLoadsSurviveASceneChange) {
    auto& kept = test.World().CreateObject("Kept");
    kept.AddComponent<Probe>("kept");
    test.World().DontDestroyOnLoad(kept);
    auto& gone = test.World().CreateObject("Gone");
    gone.AddComponent<Probe>("gone");
    Engine::Ref<Engine::SceneObject> keptRef(&kept), goneRef(&gone);
    test.World().ReplaceActiveScene("next");
    // The step completes the change: the references are checked after the end of a frame.
    test.Step();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(test.World().FindObject("Kept"), keptRef.Get());
}

TEST_F(LifecycleTest, FindsChildrenBySlashSeparatedPaths) {
    auto& root = test.World().CreateObject("HUD");
    auto& bg = root.CreateChild("Background");
    auto& info = bg.CreateChild("UserInfo");
    // A path given to an object starts at its children, while one given to the world starts with
    // the name of a root object.
    EXPECT_EQ(root.Find("Background/UserInfo"), &info);
    EXPECT_EQ(root.Find("Background/Missing"), nullptr);
    EXPECT_EQ(test.World().FindObject("HUD/Background/UserInfo"), &info);
    info.SetParent(&root);
    EXPECT_EQ(root.Find("UserInfo"), &info);
    // Info is a child of root by now, so this would close a cycle in the tree.
    EXPECT_THROW(root.SetParent(&info), Engine::InvalidOperationError);
}

}  // namespace
