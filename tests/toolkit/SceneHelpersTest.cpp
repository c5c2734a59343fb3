// The toolkit pieces that stand on scene objects: component singletons and hierarchy helpers.
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "support/TestWorld.h"
#include "toolkit/Extensions/ComponentExtension.h"
#include "toolkit/Extensions/TransformExtensions.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace {

using Quenda::Toolkit::Extensions::TransformExtensions;

// These counters live outside the components, so they can still be read after a probe has been
// destroyed.
int initCalls = 0;
int createdWork = 0;

// A singleton that goes away with its scene. It counts accepted initialisations apart from
// creations, which is how the tests tell the real instance from a duplicate.
class SceneManagerProbe : public Quenda::Toolkit::SingletonUtils::SingletonComponent<SceneManagerProbe> {
  public:
    ENGINE_COMPONENT("Tests", "SceneManagerProbe")
    bool IsDestroyOnLoad() const override { return true; }
    void OnSingletonInit() override { ++initCalls; }

  protected:
    void OnCreated() override { ++createdWork; }
};

// The counterpart that outlives a scene change. It leaves the counters alone, so they describe
// SceneManagerProbe alone.
class KeptProbe : public Quenda::Toolkit::SingletonUtils::SingletonComponent<KeptProbe> {
  public:
    ENGINE_COMPONENT("Tests", "KeptProbe")
    bool IsDestroyOnLoad() const override { return false; }
};

// A component without behaviour of its own, used to see where the helpers add or find components.
class Marker : public Engine::Behaviour {
  public:
    std::string_view ComponentTypeName() const override { return "Marker"; }
};

class SingletonComponentTest : public ::testing::Test {
  protected:
    // The counters are globals and would otherwise carry over from the previous test.
    void SetUp() override { initCalls = createdWork = 0; }
    TestWorld test;
};

TEST_F(SingletonComponentTest, CreatesOneNamedObjectWhenNoneIsPresent) {
    SceneManagerProbe& first = SceneManagerProbe::Instance();
    EXPECT_EQ(first.Name(), "SceneManagerProbe (Singleton)");
    EXPECT_EQ(&SceneManagerProbe::Instance(), &first);
    EXPECT_EQ(initCalls, 1);
    // A single root shows that the second access reused the object instead of making another.
    EXPECT_EQ(test.World().ActiveScene().Roots().size(), 1u);
}

TEST_F(SingletonComponentTest, FindsAnInstanceAlreadyInTheScene) {
    // The singleton is placed by hand before the first access, so Instance must adopt it and
    // create no object of its own.
    auto& placed = test.World().CreateObject("Managers").AddComponent<SceneManagerProbe>();
    EXPECT_EQ(&SceneManagerProbe::Instance(), &placed);
    EXPECT_EQ(test.World().ActiveScene().Roots().size(), 1u);
}

TEST_F(SingletonComponentTest, ADuplicateDestroysItsOwnObjectAndTheFirstStays) {
    SceneManagerProbe& first = SceneManagerProbe::Instance();
    auto& dupObject = test.World().CreateObject("Duplicate");
    dupObject.AddComponent<SceneManagerProbe>();
    // The Ref is taken while the object is alive and turns false once it is destroyed. After the
    // step dupObject dangles, so the check has to go through the Ref.
    Engine::Ref<Engine::SceneObject> dup(&dupObject);
    test.Step();
    EXPECT_FALSE(dup);
    EXPECT_EQ(&SceneManagerProbe::Instance(), &first);
    EXPECT_EQ(initCalls, 1);
    EXPECT_EQ(createdWork, 2);  // the subclass's own creation work runs for the doomed duplicate too
}

TEST_F(SingletonComponentTest, DestroyedWithItsSceneAndRecreatedOnNextAccessWhileKeptOnesSurvive) {
    SceneManagerProbe::Instance();
    KeptProbe& kept = KeptProbe::Instance();
    test.World().ReplaceActiveScene("next");
    // Current reports the instance without creating one. Calling Instance here would build a
    // replacement and hide the loss.
    EXPECT_EQ(SceneManagerProbe::Current(), nullptr);
    EXPECT_EQ(KeptProbe::Current(), &kept);
    SceneManagerProbe::Instance();
    // One initialisation came from the first access and one from the access after the scene
    // change.
    EXPECT_EQ(initCalls, 2);
}

TEST(TransformExtensionsTest, FindAddAlwaysAddsAndFindGetLooksUp) {
    TestWorld test;
    auto& root = test.World().CreateObject("Window");
    // CreateChild returns the new child, so the chain nests and gives the path Window/Panel/Ok.
    root.CreateChild("Panel").CreateChild("Ok");
    auto& t = root.GetTransform();
    EXPECT_NE(TransformExtensions::FindAdd<Marker>(t, "Panel/Ok"), nullptr);
    // The second call does not reuse the Marker from the first, hence the count of 2 on the next
    // line.
    EXPECT_NE(TransformExtensions::FindAdd<Marker>(t, "Panel/Ok"), nullptr);
    EXPECT_EQ(root.Find("Panel/Ok")->GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(TransformExtensions::FindAdd<Marker>(t, "Panel/Missing"), nullptr);
    // Panel itself has no Marker yet, so FindGet returns null, while the children variant reaches
    // those on Ok.
    EXPECT_EQ(TransformExtensions::FindGet<Marker>(t, "Panel"), nullptr);
    EXPECT_NE(TransformExtensions::FindGetInChildren<Marker>(t, "Panel"), nullptr);
    auto& panel = *root.Find("Panel");
    Marker& added = panel.AddComponent<Marker>();
    using Quenda::Toolkit::Extensions::ComponentExtension;
    // The helper starts from a component and looks on that component's object, where it finds the
    // Marker just added and adds no second one.
    EXPECT_EQ(&ComponentExtension::GetOrAddComponent<Marker>(added), &added);
    EXPECT_EQ(panel.GetComponents<Marker>().size(), 1u);
}

TEST(TransformExtensionsTest, FuncChildrenVisitsDepthFirstAndDestroyChildrenWaits) {
    TestWorld test;
    auto& a = test.World().CreateObject("A");
    a.CreateChild("B").CreateChild("D");
    a.CreateChild("C");
    std::vector<std::string> visited;
    TransformExtensions::FuncChildren(
        a.GetTransform(), [&](Engine::Transform& t) { visited.push_back(t.GetSceneObject().Name()); }, true);
    // With the flag true each child's subtree is finished before its next sibling, so D comes
    // between B and C. The root A is not visited.
    EXPECT_EQ(visited, (std::vector<std::string>{"B", "D", "C"}));
    visited.clear();
    TransformExtensions::FuncChildren(
        a.GetTransform(), [&](Engine::Transform& t) { visited.push_back(t.GetSceneObject().Name()); }, false);
    EXPECT_EQ(visited, (std::vector<std::string>{"B", "C"}));

    TransformExtensions::DestroyChildren(a.GetTransform(), 0.5f);
    // The half-second delay must still be running after 29 steps and be over after 31, which puts
    // a step at about a sixtieth of a second. The check leaves out step 30, where rounding could
    // decide the result.
    test.Step(29);
    EXPECT_EQ(a.ChildCount(), 2u);
    test.Step(2);
    EXPECT_EQ(a.ChildCount(), 0u);
}

}  // namespace
