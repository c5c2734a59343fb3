// Start-up from the first scene to the end of the pipeline, headless, on the real content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Boot.h"
#include "Runtime/EventDefine/InitEventDefine.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/InitLogic/InitWindow.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/AccountLibrary.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using namespace Runtime;
using EventDefine::InitEventDefine;
using EventDefine::SceneEventDefine;

// Collects what start-up sends over the event bus, so that tests can compare the whole course of
// it afterwards instead of watching each frame.
struct Listener {
    Engine::Lifetime lifetime;
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    std::vector<std::string> progress;
    int homeRequests = 0;
    void OnProgress(const InitEventDefine::LoadProgress& p) {
        // Current 1 of All 6 becomes "1/6 " followed by the message, the form in which
        // expectedProgress is written.
        progress.push_back(std::to_string(p.Current) + "/" + std::to_string(p.All) + " " + p.Message);
    }
    void OnHome(const SceneEventDefine::ChangeToHomeScene&) { ++homeRequests; }
};

// Shared ground for the start-up tests. SetUp subscribes the listener before a test calls Boot, so
// the very first progress message is caught too. A test that needs an account, editor mode or
// other bundles has to set them before Boot.
class BootPipelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An account decides whether the last node offers the login button or goes straight home,
        // so each test starts from a reset library.
        Engine::AccountLibrary::Reset();
        Engine::Resources::SetRoot(std::string(TEST_SOURCE_DIR) + "/resources");
        Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
        // The default bundles; the damaged-files tests set another root after this and before
        // Boot.
        Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
        auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
        bus.Subscribe<InitEventDefine::LoadProgress>(listener, &Listener::OnProgress);
        bus.Subscribe<SceneEventDefine::ChangeToHomeScene>(listener, &Listener::OnHome);
    }
    void TearDown() override { Engine::AssetSystem::Destroy(); }

    // A failed ASSERT_NE leaves only this helper, not the test that called it, which then fails at
    // its own next wait or check.
    void Boot() {
        auto scene = Engine::Resources::LoadScene("Boot");
        ASSERT_NE(scene, nullptr);
        scene->Load();
    }
    // Null as long as there is no current Boot. AtNode tests for that, so it can serve as a wait
    // condition from the first frame on.
    InitLogic::InitSystem* Pipeline() {
        return Runtime::Boot::Current() ? Runtime::Boot::Current()->GetInitSystem() : nullptr;
    }
    bool AtNode(int id) { return Pipeline() && Pipeline()->CurrentStateId() == id; }

    // Declared before the listener, so the world is built first and the listener is destroyed
    // before it.
    TestWorld test;
    Listener listener;
};

// The full list is compared as a whole, so a missing, repeated or swapped node fails. The
// damaged-files tests use the first entry alone, as start-up ends there in node 1.
const std::vector<std::string> expectedProgress = {"1/6 正在初始化世界...", "2/6 正在加载声音...",
                                                   "3/6 正在加载关卡...",   "4/6 正在加载角色...",
                                                   "5/6 正在导入其他...",   "6/6 即将开始旅途"};

TEST_F(BootPipelineTest, OfflinePlayRunsTheSixNodesInOrderAndOffersLoginWithoutAnAccount) {
    Boot();
    ASSERT_TRUE(test.StepUntil([&] { return AtNode(6); }, 600));
    EXPECT_EQ(listener.progress, expectedProgress);
    EXPECT_EQ(GameLogic::Managers::LevelManager::Instance().LevelCount(), 4);
    EXPECT_EQ(GameLogic::Managers::UserManager::Instance().ProfessionCount(), 3);
    EXPECT_EQ(GameLogic::Managers::LevelManager::Instance().CurrentData().id, 0);

    auto* window = Engine::World::Current().FindObjectOfType<InitLogic::InitWindow>();
    ASSERT_NE(window, nullptr);
    // Without an account the last node waits for the player: no request to go home, the progress
    // bar gone and the login button in its place.
    EXPECT_EQ(listener.homeRequests, 0);
    EXPECT_FALSE(window->ProgressSlider()->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(window->LoginButton()->GetSceneObject().ActiveSelf());
    test.Step(20);
    // rfind with position 0 can match only at the start, so this asks whether the tip begins with
    // the text and at least one dot. How many dots follow is left open, since that changes from
    // frame to frame.
    EXPECT_EQ(window->Tips()->GetText().rfind("即将开始旅途.", 0), 0u) << window->Tips()->GetText();

    // Calling Next in node 6 changes nothing.
    Pipeline()->Next();
    EXPECT_TRUE(AtNode(6));

    window->LoginButton()->Click();
    test.Step(3);
    EXPECT_EQ(listener.homeRequests, 1);
}

// The first scene is loaded again one step after the first time, while the pipeline is still on
// its way. Had it started over, some progress messages would be listed twice.
TEST_F(BootPipelineTest, ASecondFirstSceneDoesNotRestartStartUp) {
    Boot();
    test.Step();
    Boot();
    ASSERT_TRUE(test.StepUntil([&] { return AtNode(6); }, 600));
    EXPECT_EQ(listener.progress, expectedProgress) << "the pipeline ran once, to its end";
    EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(BootPipelineTest, ASignedInAccountGoesHomeAtTheLastNodeWithoutTheButton) {
    // Must be stored before Boot, since start-up is what finds the name and moves it to the new
    // key.
    Engine::Prefs::SetString("platform.account.name", "tester");  // where earlier versions kept it
    Boot();
    ASSERT_TRUE(test.StepUntil([&] { return AtNode(6); }, 600));
    // Already 1 on reaching node 6, with no click made: the request comes from the node itself.
    EXPECT_EQ(listener.homeRequests, 1);
    EXPECT_EQ(Engine::Prefs::GetString("Engine.AccountLibraryAccountName"), "tester")
        << "moved under its owner";
    EXPECT_FALSE(Engine::Prefs::HasKey("platform.account.name"));
    auto* window = Engine::World::Current().FindObjectOfType<InitLogic::InitWindow>();
    EXPECT_FALSE(window->LoginButton()->GetSceneObject().ActiveSelf());
}

TEST_F(BootPipelineTest, EditorSimulationReadsTheContentFolder) {
    // Set before Boot, so that start-up picks its resource mode as an editor would; the log line
    // below proves which mode it took.
    Engine::Application::SetEditor(true);
    Boot();
    ASSERT_TRUE(test.StepUntil([&] { return AtNode(6); }, 600));
    EXPECT_TRUE(test.Logged(Engine::LogType::Log, "Boot:资源系统运行模式：EditorSimulate"));
    EXPECT_EQ(GameLogic::Managers::LevelManager::Instance().LevelCount(), 4);
}

// Start-up stops in node 1 and the loading window says which file is damaged, without the
// loading dots that would suggest it is still working.
class DamagedGameFilesTest : public BootPipelineTest {
  protected:
    // Boots on the given bundles and checks that start-up stays in node 1 with this message. The
    // root has to be set before Boot, as it replaces the one from SetUp. A start-up that has
    // stopped gives no event to wait for, so a fixed 120 steps are run, enough for a pipeline that
    // wrongly went on to show a second progress message.
    void ExpectStartUpStopsWith(const std::filesystem::path& bundles, const std::string& message) {
        Engine::AssetSystem::SetBundleRoot(bundles);
        Boot();
        test.Step(120);
        EXPECT_TRUE(AtNode(1));
        EXPECT_EQ(listener.progress, std::vector<std::string>{expectedProgress[0]});
        EXPECT_GE(test.CountLogs(Engine::LogType::Error), 1u);
        auto* window = Engine::World::Current().FindObjectOfType<InitLogic::InitWindow>();
        ASSERT_NE(window, nullptr);
        // Compared whole, not by its beginning as in the offline test, so a single loading dot
        // after the message fails.
        EXPECT_EQ(window->Tips()->GetText(), message);
        EXPECT_EQ(window->ProgressSlider()->Value(), 1);
    }
};

TEST_F(DamagedGameFilesTest, AMissingManifestIsNamed) {
    ExpectStartUpStopsWith(std::string(TEST_BINARY_DIR) + "/no-bundles-here",
                           "游戏资源清单损坏，无法启动，请重新安装游戏");
}

TEST_F(DamagedGameFilesTest, ABundleWithOneByteFlippedIsNamed) {
    namespace fs = std::filesystem;
    // Works on a copy, because the other tests start from the bundles folder. An old copy is
    // removed first: without further options fs::copy fails on files that already exist.
    const fs::path copy = fs::path(TEST_BINARY_DIR) / "damaged-bundles";
    fs::remove_all(copy);
    fs::copy(fs::path(TEST_BINARY_DIR) / "bundles", copy);
    {
        // In the middle of the file: the size the manifest records still matches.
        std::fstream file(copy / "data_SkillData.bundle", std::ios::in | std::ios::out | std::ios::binary);
        // Opened for both reading and writing, the file keeps its content and length, and only the
        // byte at offset 1000 is replaced.
        file.seekg(1000);
        char byte = 0;
        file.get(byte);
        // Reading the byte moved the position on to 1001, and a file stream needs a seek between a
        // read and a write.
        file.seekp(1000);
        // The exclusive or turns exactly one bit over, so the byte differs whatever it was: 0x41
        // becomes 0x51, and 0x51 becomes 0x41.
        file.put(static_cast<char>(byte ^ 0x10));
    }
    // The block above has closed the stream by now, so the changed byte is on file before start-up
    // reads it.
    ExpectStartUpStopsWith(copy, "游戏资源 data_SkillData 损坏，无法启动，请重新安装游戏");
    fs::remove_all(copy);
}

// Bundles that pass every checksum because they were packed again from edited content: start-up
// still stops, naming the bundle, before a fight meets the damage.
struct ResealedCase {
    const char* file;  // relative to content/, replaced by text; no text removes it
    const char* text;
    // The whole text the loading window must show, compared exactly.
    const char* message;
};

// Serves the parameterised cases and also a plain TEST_F, which has no parameter and so must not
// call GetParam.
class ResealedContentTest : public DamagedGameFilesTest,
                            public ::testing::WithParamInterface<ResealedCase> {
  protected:
    // A copy of the records, scenes and templates for the test to edit before it packs them.
    std::filesystem::path CopyContent() {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(TEST_SOURCE_DIR) / "content";
        // Each test gets a folder under its own name. For a parameterised case the name ends in a
        // slash and an index, such as /0, which makes one more directory level and is why
        // create_directories is used.
        const fs::path work = fs::path(TEST_BINARY_DIR) / "resealed-content" /
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(work);
        fs::create_directories(work / "content");
        // Recursive, because the records lie one level further down, as in
        // data/LevelData/Level0.json.
        for (const char* folder : {"data", "scenes", "templates"})
            fs::copy(source / folder, work / "content" / folder, fs::copy_options::recursive);
        return work;
    }
};

TEST_P(ResealedContentTest, ContentThatCannotServeStopsStartUpNamingItsBundle) {
    namespace fs = std::filesystem;
    const ResealedCase& c = GetParam();
    const fs::path work = CopyContent();
    // Text replaces the file as a whole. Without text the entry is removed, and remove_all takes a
    // single file such as Unit005.json as well as the whole scenes folder.
    if (c.text)
        std::ofstream(work / "content" / c.file, std::ios::trunc) << c.text;
    else
        fs::remove_all(work / "content" / c.file);
    // Packed only after the edit, so the manifest is made from the edited content and only a look
    // at the content itself can find the damage.
    Engine::BundleBuilder::Build(Engine::ContentCatalog::Scan(work / "content"), work / "bundles",
                                 BUNDLE_KEY);
    ExpectStartUpStopsWith(work / "bundles", c.message);
    EXPECT_EQ(listener.homeRequests, 0);
    fs::remove_all(work);
}

// The packer writes templates packed; one that does not read stops start-up as a JSON one does.
TEST_F(ResealedContentTest, APackedModelThatDoesNotReadStopsStartUpNamingItsBundle) {
    namespace fs = std::filesystem;
    const fs::path work = CopyContent();
    // A baker turns an entry's JSON into the bytes that are packed. This one packs templates
    // properly, then cuts the last 10 bytes off Unit005 alone, so its neighbours in the bundle
    // stay readable and the failure can only come from that model.
    const Engine::BundleBuilder::Bakers bakers = {
        {"Template", [](const Engine::CatalogEntry& entry, std::vector<std::byte> json) {
             std::string_view text(reinterpret_cast<const char*>(json.data()), json.size());
             auto packed = Engine::ObjectTemplate::ParseText(entry.Address, text)->Packed();
             if (entry.Address == "Unit005")
                 packed.resize(packed.size() - 10);
             return Engine::BundleBuilder::Baked{"Template", std::move(packed)};
         }}};
    // The package name is written out here only because the bakers come after it in the parameter
    // list.
    Engine::BundleBuilder::Build(Engine::ContentCatalog::Scan(work / "content"), work / "bundles", BUNDLE_KEY,
                                 "DefaultPackage", bakers);
    ExpectStartUpStopsWith(work / "bundles", "游戏资源 templates_models 损坏，无法启动，请重新安装游戏");
    // The window names just the bundle; the log must also tell which template in it is damaged.
    EXPECT_TRUE(test.Logged(Engine::LogType::Error, "Unit005: damaged packed template at byte"));
    EXPECT_EQ(listener.homeRequests, 0);
    fs::remove_all(work);
}

// The cases cover JSON that reads well but refers to an id 999, a value of the wrong kind, an
// event with no choices, a missing or unreadable model, and missing scenes. With the whole scenes
// folder gone the message blames the manifest and not a bundle.
INSTANTIATE_TEST_SUITE_P(
    Edited, ResealedContentTest,
    ::testing::Values(
        ResealedCase{"data/LevelData/Level0.json",
                     R"({"id":0,"levelNodes":[{"nodeType":"Enemy","nodeIds":[999]}]})",
                     "游戏资源 data_LevelData 损坏，无法启动，请重新安装游戏"},
        ResealedCase{"data/LevelData/Level0.json", R"({"id":0,"levelNodes":"none"})",
                     "游戏资源 data_LevelData 损坏，无法启动，请重新安装游戏"},
        ResealedCase{
            "data/EnemyConfig/Enemy1.json",
            R"({"id":1,"propertyConfigs":[{"propertyEnum":"Hp","value":40}],"skillConfigs":[{"skillId":999}]})",
            "游戏资源 data_EnemyConfig 损坏，无法启动，请重新安装游戏"},
        ResealedCase{"data/RandomEventData/Event1.json", R"({"eventId":1,"selectsData":[]})",
                     "游戏资源 data_RandomEventData 损坏，无法启动，请重新安装游戏"},
        // Models after a gap would never be drawn for an enemy, and heroes would lose theirs.
        ResealedCase{"templates/models/Unit005.json", nullptr,
                     "游戏资源 templates_models 损坏，无法启动，请重新安装游戏"},
        // A model that does not read loads none of its bundle.
        ResealedCase{"templates/models/Unit005.json", R"({"name":"Unit005","components":[{"type":"NoSuchPart"}]})",
                     "游戏资源 templates_models 损坏，无法启动，请重新安装游戏"},
        ResealedCase{"scenes", nullptr, "游戏资源清单损坏，无法启动，请重新安装游戏"}));

}  // namespace
