/*
 * Runs whole packages through the asset system, from opening to loading by address. The fixture
 * opens a package in one of two ways: straight from the content folder, or from bundles that it
 * packs first and reads back through a decryption hook. Tests on BothPlayModes run once for each
 * way and expect the same results, so the two cannot drift apart. The remaining tests spoil or
 * leave out the input and check that initialisation fails with a reason.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AssetTestContent.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BytesAsset.h"
#include "engine/assets/SpriteSheetAsset.h"
#include "engine/core/Errors.h"

using namespace AssetTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The simplest possible decryption hook: the whole file, unscrambled byte by byte.
class WholeFileStream : public Engine::ManagedStream {
  public:
    explicit WholeFileStream(const std::filesystem::path& file) : bytes(ReadFile(file)) {
        for (auto& b : bytes) b ^= static_cast<std::byte>(BUNDLE_KEY);
    }
    // The offset is a place in the buffer; the place in the file is kept in pos. A read near the
    // end gives fewer bytes and then 0: a file of 2500 bytes read in pieces of 1024 gives 1024,
    // 1024, 452 and 0.
    int Read(std::span<std::byte> buffer, int offset, int count) override {
        int n = std::min<int>(count, static_cast<int>(bytes.size() - pos));
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(pos), n, buffer.begin() + offset);
        pos += static_cast<std::size_t>(n);
        return n;
    }
    std::int64_t Length() const override { return static_cast<std::int64_t>(bytes.size()); }

  private:
    std::vector<std::byte> bytes;
    std::size_t pos = 0;
};

class WholeFileDecryption : public Engine::IDecryptionServices {
  public:
    std::shared_ptr<Engine::AssetBundle> LoadAssetBundle(
        const Engine::DecryptFileInfo& info, std::shared_ptr<Engine::ManagedStream>& stream) override {
        stream = std::make_shared<WholeFileStream>(info.FileLoadPath);
        return Engine::AssetBundle::LoadFromStream(*stream, info.BundleName, info.FileLoadCRC, 1024);
    }
    std::shared_ptr<Engine::BundleLoadOperation> LoadAssetBundleAsync(
        const Engine::DecryptFileInfo& info, std::shared_ptr<Engine::ManagedStream>& stream) override {
        // The shared pointer itself is passed here, not a reference as in the synchronous call,
        // because the operation returned can outlive this call.
        stream = std::make_shared<WholeFileStream>(info.FileLoadPath);
        return Engine::AssetBundle::LoadFromStreamAsync(stream, info.BundleName, info.FileLoadCRC, 1024);
    }
    std::uint32_t GetManagedReadBufferSize() override { return 1024; }
};

class AssetPackageTest : public ::testing::Test {
  protected:
    // The asset system is global, so whatever an earlier test left in it is cleared before a new
    // start.
    void SetUp() override {
        RegisterTestKinds();
        Engine::AssetSystem::Destroy();
        Engine::AssetSystem::Initialize();
    }
    void TearDown() override { Engine::AssetSystem::Destroy(); }

    // Offline mode has to pack before it initialises, since the manifest and bundles are read from
    // the folder that Pack fills. Success is not checked here; a test that needs it looks at
    // lastInit.
    std::shared_ptr<Engine::AssetPackage> Open(Engine::PlayMode mode) {
        auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
        std::shared_ptr<Engine::InitializationOperation> op;
        if (mode == Engine::PlayMode::EditorSimulate) {
            op = package->InitializeAsync(Engine::EditorSimulateModeParameters{content.ContentDir()});
        } else {
            content.Pack();
            op = package->InitializeAsync(Engine::OfflinePlayModeParameters{
                content.BundleDir(), std::make_shared<WholeFileDecryption>()});
        }
        lastInit = op;
        op->WaitForCompletion();
        return package;
    }

    // Assets of other types are passed over, and the ids keep the order in which the assets were
    // given.
    static std::vector<int> Ids(const std::vector<std::shared_ptr<Engine::Asset>>& assets) {
        std::vector<int> ids;
        for (auto& a : assets)
            if (auto r = std::dynamic_pointer_cast<Engine::DataAsset<TestRecord>>(a))
                ids.push_back(r->Value.id);
        return ids;
    }

    Content content;
    ErrorLog log;
    std::shared_ptr<Engine::InitializationOperation> lastInit;
};

class BothPlayModes : public AssetPackageTest, public ::testing::WithParamInterface<Engine::PlayMode> {};

// From a bundle, stored bytes are a view into it: the asset keeps the bundle alive after the
// package that loaded it is gone.
TEST_P(BothPlayModes, StoredBytesOutliveTheirPackage) {
    auto package = Open(GetParam());
    auto blob = std::dynamic_pointer_cast<Engine::BytesAsset>(package->LoadAssetSync("Blob"));
    ASSERT_TRUE(blob);
    package.reset();
    // Dropping the local pointer is not enough: the system finds packages by name and so has a
    // hold on them too.
    Engine::AssetSystem::Destroy();
    EXPECT_EQ(std::vector<std::byte>(blob->Bytes.begin(), blob->Bytes.end()), Pattern(BlobSize, 1));
}

TEST_P(BothPlayModes, ServeTheSameAssetsByAddress) {
    auto package = Open(GetParam());
    ASSERT_TRUE(lastInit->Succeeded()) << lastInit->Error();
    ASSERT_TRUE(package->IsInitialized());

    auto rec = std::dynamic_pointer_cast<Engine::DataAsset<TestRecord>>(package->LoadAssetSync("Rec2"));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->Value.id, 2);
    EXPECT_EQ(rec->Name(), "Rec2");
    EXPECT_EQ(rec->Kind(), "TestRecord");
    // This compares pointers, so a second asset with equal contents would fail.
    EXPECT_EQ(package->LoadAssetSync("Rec2"), rec) << "a loaded asset stays cached by address";

    // The bundle of one record holds exactly its kind folder, in natural order.
    EXPECT_THAT(Ids(package->LoadAllAssetsSync("Rec10")), ElementsAre(1, 2, 10));

    auto blob = std::dynamic_pointer_cast<Engine::BytesAsset>(package->LoadAssetSync("Blob"));
    ASSERT_TRUE(blob);
    EXPECT_EQ(std::vector<std::byte>(blob->Bytes.begin(), blob->Bytes.end()), Pattern(BlobSize, 1));

    auto sprites = package->LoadSubAssetsSync("Icons");
    ASSERT_EQ(sprites.size(), 2u);
    auto sword = std::dynamic_pointer_cast<Engine::SpriteAsset>(sprites[0]);
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->Name(), "Sword");
    EXPECT_EQ(sword->TextureAddress, "IconsImage");
    EXPECT_EQ(sword->Rect, (Engine::SpriteRect{0, 0, 32, 16}));
    EXPECT_EQ(sprites[1]->Name(), "Shield");

    // A sheet's bundle carries its image; load-all lists sub-assets after their sheet.
    std::vector<std::string> sheetBundle;
    for (auto& a : package->LoadAllAssetsSync("IconsImage")) sheetBundle.push_back(a->Name());
    EXPECT_THAT(sheetBundle, ElementsAre("Icons", "Sword", "Shield", "IconsImage"));

    auto scene = package->LoadSceneAsync("scene home");
    // Status only looks, while IsDone also does the work. This check has to come first; after
    // IsDone the scene would be loaded.
    EXPECT_FALSE(scene->Status() == Engine::OperationStatus::Succeeded) << "work waits for the first poll";
    EXPECT_TRUE(scene->IsDone());
    ASSERT_TRUE(scene->Succeeded()) << scene->Error();
    EXPECT_EQ(scene->Result()->Kind(), "Scene");
    EXPECT_EQ(scene->Result()->Name(), "scene home");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors.empty()) << log.Errors.front();
}

// GoogleTest applies this to the whole suite, including the test defined below it. The mode's name
// becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(Modes, BothPlayModes,
                         ::testing::Values(Engine::PlayMode::EditorSimulate, Engine::PlayMode::Offline),
                         [](const auto& info) { return Engine::EnumToString(info.param); });

TEST_P(BothPlayModes, UnknownAddressIsReportedAndGivesNone) {
    auto package = Open(GetParam());
    EXPECT_EQ(package->LoadAssetSync("Nowhere"), nullptr);
    EXPECT_TRUE(package->LoadAllAssetsSync("Nowhere").empty());
    EXPECT_TRUE(package->LoadSubAssetsSync("Nowhere").empty());
    auto op = package->LoadAssetAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Status(), Engine::OperationStatus::Failed);
    EXPECT_THAT(op->Error(), HasSubstr("'Nowhere'"));
    // One error for each of the four lookups above. The asynchronous one counts because IsDone has
    // already run it.
    ASSERT_EQ(log.Errors.size(), 4u);
    for (auto& e : log.Errors) EXPECT_THAT(e, HasSubstr("'Nowhere'"));

    // A template is not a scene.
    EXPECT_EQ(package->LoadSceneSync("Unit000"), nullptr);
    // Unit000 does exist, so this is another failure than an unknown address: the asset is found
    // but has the wrong kind.
    EXPECT_THAT(log.Errors.back(), HasSubstr("not a scene"));
}

// Every bundle is checked at start-up: damage that keeps the size (a flipped byte, the wrong
// key) must stop initialisation, not a load in the middle of a run.
TEST_F(AssetPackageTest, InitializationRefusesBundlesThatFailTheirChecks) {
    struct Case {
        const char* name;
        std::function<void(const Content&)> damage;
        const char* problem;
        const char* bundle = "data_TestRecord";
    };
    const std::string file = "data_TestRecord.bundle";
    // The returned function runs after flip has ended, so it copies fromEnd; file is declared
    // outside and can be held by reference. XOR with 1 changes one bit and keeps the file's size.
    auto flip = [&](std::size_t fromEnd) {
        return [&file, fromEnd](const Content& c) {
            auto bytes = ReadFile(c.BundleDir() / file);
            bytes[bytes.size() - fromEnd] ^= std::byte{1};
            WriteFile(c.BundleDir() / file, bytes);
        };
    };
    // Packing with another key spoils all the bundles at once, so the error names the first in
    // catalogue order, data_OtherRecord. The other cases touch a single file and use the default
    // name.
    const Case cases[] = {
        {"wrong key, every bundle", [](const Content& c) { c.Pack(BUNDLE_KEY ^ 0x21); }, "checksum",
         "data_OtherRecord"},
        {"truncated file", [&](const Content& c) { std::filesystem::resize_file(c.BundleDir() / file, 40); },
         "truncated"},
        {"missing file", [&](const Content& c) { std::filesystem::remove(c.BundleDir() / file); }, "missing"},
        {"flipped payload byte", flip(3), "checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A package name can be created only once, so each case needs an empty system.
        Engine::AssetSystem::Destroy();
        Engine::AssetSystem::Initialize();
        // Packing again repairs what the last case damaged. The damage then has to come before
        // InitializeAsync, which is where the bundles are checked.
        content.Pack();
        auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
        c.damage(content);
        auto init = package->InitializeAsync(
            Engine::OfflinePlayModeParameters{content.BundleDir(), std::make_shared<WholeFileDecryption>()});
        init->WaitForCompletion();
        EXPECT_FALSE(init->Succeeded());
        EXPECT_FALSE(package->IsInitialized());
        EXPECT_THAT(init->Error(), HasSubstr("bundle '" + std::string(c.bundle) + "'"));
        EXPECT_THAT(init->Error(), HasSubstr(c.problem));
        EXPECT_EQ(package->DamagedBundle(), c.bundle);
    }
}

TEST_F(AssetPackageTest, InitializationFailsWithAReason) {
    auto offline = Engine::AssetSystem::CreatePackage("A");
    // Nothing has been packed in this test, so the bundle folder has no manifest.
    auto noManifest = offline->InitializeAsync(
        Engine::OfflinePlayModeParameters{content.BundleDir(), std::make_shared<WholeFileDecryption>()});
    noManifest->WaitForCompletion();
    EXPECT_EQ(noManifest->Status(), Engine::OperationStatus::Failed);
    EXPECT_THAT(noManifest->Error(), HasSubstr("manifest"));
    EXPECT_FALSE(offline->IsInitialized());
    EXPECT_EQ(offline->LoadAssetSync("Rec1"), nullptr);
    EXPECT_THAT(log.Errors.back(), HasSubstr("not initialized"));

    auto editor = Engine::AssetSystem::CreatePackage("B");
    auto noFolder =
        editor->InitializeAsync(Engine::EditorSimulateModeParameters{content.ContentDir() / "missing"});
    noFolder->WaitForCompletion();
    EXPECT_THAT(noFolder->Error(), HasSubstr("content folder not found"));

    // The name stays taken even though the package failed to initialise.
    EXPECT_THROW(Engine::AssetSystem::CreatePackage("A"), Engine::InvalidOperationError);
    EXPECT_EQ(Engine::AssetSystem::GetPackage("C"), nullptr);
}

}  // namespace
