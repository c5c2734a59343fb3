/*
 * Checks the game's loading helpers and the pieces under them: the stream that restores scrambled
 * bundles, the decryption service that hands that stream out, and the start-up node that
 * initialises the package. Routines are driven by a small loop that stands in for the frame loop
 * and counts frames. The loading tests run once per play mode with the same expectations, so both
 * modes must give the same assets. The asset system is shared by all of them, so it is destroyed
 * and initialised again before a package is set up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Runtime/InitLogic/InitNode/InitializePackageNode.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/AssetTestContent.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/BundleCipher.h"
#include "engine/assets/BytesAsset.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectTemplate.h"

using namespace AssetTest;
using Runtime::InitLogic::InitNode::InitializePackageNode;
using Runtime::Utils::AssetsLoadUtil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using BundleStream = InitializePackageNode::FileStreamDecryption::BundleStream;

namespace {

// Runs a routine the way the frame loop does: up to its first wait now, then one step per
// frame. Returns the number of frames it took.
int RunRoutine(Engine::Routine routine, int maxFrames = 10) {
    // Release hands over the coroutine handle, so this function has to destroy it itself.
    auto handle = routine.Release();
    int frames = 0;
    // A routine that never waits is finished here and counts as 0 frames.
    bool done = Engine::Routine::Begin(handle);
    while (!done && frames < maxFrames) {
        // The new frame begins before the routine is advanced, so the step sees the new time.
        Engine::Time::BeginFrame(1.0f / 60.0f);
        ++frames;
        done = Engine::Routine::Advance(handle);
    }
    // Runs after a timeout as well, so a routine that did not finish is still freed.
    handle.destroy();
    EXPECT_TRUE(done) << "routine did not finish within " << maxFrames << " frames";
    return frames;
}

// Writes the scrambled form of plain to disk and leaves the caller's copy as it was, ready to
// compare with what the stream restores.
std::filesystem::path ScrambledFile(const Content& content, const std::vector<std::byte>& plain) {
    auto bytes = plain;
    Engine::BundleCipher::Apply(bytes, BundleStream::Key);
    auto file = content.BundleDir() / "stream.bin";
    WriteFile(file, bytes);
    return file;
}

TEST(BundleStream, PiecesOf1024RestoreTheExactBytes) {
    Content content;
    // Crosses the stream's block boundaries and ends with a short piece.
    auto plain = Pattern(2 * BundleStream::BlockSize + 1500, 11);
    BundleStream stream(ScrambledFile(content, plain));
    EXPECT_EQ(stream.Length(), static_cast<std::int64_t>(plain.size()));

    std::vector<std::byte> restored;
    std::vector<std::byte> piece(1024);
    std::vector<int> sizes;
    // The 0 is an offset into the buffer, not into the file: the stream keeps its own position and
    // moves on with each read. A result of 0 means the end.
    for (int n; (n = stream.Read(piece, 0, 1024)) > 0;) {
        sizes.push_back(n);
        // Copies n bytes and not the whole piece, since a short read leaves older data behind it.
        restored.insert(restored.end(), piece.begin(), piece.begin() + n);
    }
    EXPECT_EQ(restored, plain);
    EXPECT_EQ(sizes.back(), static_cast<int>(plain.size() % 1024));
    EXPECT_EQ(stream.Read(piece, 0, 1024), 0) << "stays at the end";
}

TEST(BundleStream, AShortReadLeavesTheRestOfTheBufferUntouched) {
    Content content;
    auto plain = Pattern(100, 12);
    BundleStream stream(ScrambledFile(content, plain));
    std::vector<std::byte> buffer(1024, std::byte{0xEE});
    // Asks for 1000 bytes where the file has 100, so indexes 10 to 109 are filled. The 0xEE on
    // both sides shows any byte written outside them.
    EXPECT_EQ(stream.Read(buffer, 10, 1000), 100);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        bool delivered = i >= 10 && i < 110;
        ASSERT_EQ(buffer[i], delivered ? plain[i - 10] : std::byte{0xEE}) << "index " << i;
    }
}

TEST(BundleStream, RefusesRangesOutsideTheBufferAndMissingFiles) {
    Content content;
    BundleStream stream(ScrambledFile(content, Pattern(10, 13)));
    std::vector<std::byte> buffer(16);
    // The buffer holds 16 bytes, so 17 + 0 starts past its end and 8 + 9 = 17 runs one over. The
    // last pair would overflow an int if it were simply added, so the range check must not rely on
    // that sum.
    for (auto [offset, count] : {std::pair{-1, 4}, {0, -1}, {17, 0}, {8, 9}, {0x7FFFFFFF, 0x7FFFFFFF}}) {
        SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(count));
        EXPECT_THROW(stream.Read(buffer, offset, count), std::out_of_range);
    }
    // An offset equal to the size is allowed when nothing is asked for.
    EXPECT_EQ(stream.Read(buffer, 16, 0), 0);
    EXPECT_THROW(BundleStream(content.BundleDir() / "absent.bundle"), Engine::FormatError);
}

TEST(FileStreamDecryption, HandsOutTheStreamItReadsTheBundleThrough) {
    Content content;
    auto manifest = content.Pack();
    const auto& info = manifest.Bundles[1];
    InitializePackageNode::FileStreamDecryption decryption;
    EXPECT_EQ(decryption.GetManagedReadBufferSize(), 1024u);
    std::shared_ptr<Engine::ManagedStream> stream;
    // The bundle is the return value, and the stream it is read through comes back in the second
    // argument.
    auto bundle =
        decryption.LoadAssetBundle({info.Name, content.BundleDir() / info.FileName, info.Crc32}, stream);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(std::dynamic_pointer_cast<BundleStream>(stream));
    EXPECT_EQ(bundle->Entries().size(), info.Addresses.size());

    std::shared_ptr<Engine::ManagedStream> asyncStream;
    // Flipping one bit of the right checksum guarantees a mismatch. The stream is handed out even
    // though the load fails, and the operation is already done when it is returned.
    auto op = decryption.LoadAssetBundleAsync(
        {info.Name, content.BundleDir() / info.FileName, info.Crc32 ^ 1}, asyncStream);
    EXPECT_TRUE(asyncStream);
    EXPECT_TRUE(op->IsDone());
    EXPECT_THAT(op->Error(), HasSubstr("bundle '" + info.Name + "' failed its checksum check"));
}

// Prepares packed content and a fresh asset system for each test, with the play mode as the
// parameter. A test calls Initialize itself, so it can choose when the package comes up.
class AssetsLoadUtilTest : public ::testing::TestWithParam<Engine::PlayMode> {
  protected:
    void SetUp() override {
        RegisterTestKinds();
        // Clears whatever an earlier test left in the shared asset system before starting it
        // again.
        Engine::AssetSystem::Destroy();
        Engine::AssetSystem::Initialize();
        content.Pack();
        // Both roots are set whichever mode runs, so the tests do not have to tell the modes
        // apart.
        Engine::AssetSystem::SetContentRoot(content.ContentDir());
        Engine::AssetSystem::SetBundleRoot(content.BundleDir());
    }
    void TearDown() override { Engine::AssetSystem::Destroy(); }

    // Start-up's own node initialises the package in the chosen mode.
    void Initialize(Engine::PlayMode mode) {
        // The last argument is what the node calls to move start-up on. Counting it tells success
        // from failure: 1 after a good initialisation, 0 after a failed one.
        InitializePackageNode node(mode, "DefaultPackage", "BuiltinBuildPipeline", nullptr,
                                   [this] { ++nextCalls; });
        RunRoutine(node.InitPackage());
    }

    Content content;
    ErrorLog log;
    int nextCalls = 0;
};

TEST_P(AssetsLoadUtilTest, LoadsTheSameAssetsInBothPlayModes) {
    Initialize(GetParam());
    // The first logged error is added to the message, since the count alone would not say why
    // initialisation failed.
    ASSERT_EQ(nextCalls, 1) << (log.Errors.empty() ? "" : log.Errors.front());
    ASSERT_EQ(Engine::AssetSystem::DefaultPackage(), Engine::AssetSystem::GetPackage("DefaultPackage"));

    auto rec = AssetsLoadUtil::LoadAsset<TestRecord>("Rec2");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->Value.id, 2);
    // The address exists but holds another type. That gives null without a logged error, as the
    // last check of this test confirms.
    EXPECT_EQ(AssetsLoadUtil::LoadAsset<Engine::BytesAsset>("Rec2"), nullptr) << "not a T gives none";

    std::vector<int> ids;
    bool finished = false;
    int frames = RunRoutine(AssetsLoadUtil::LoadAllAssetSync<TestRecord>(
        "Rec10", [&](auto asset) { ids.push_back(asset->Value.id); }, [&] { finished = true; }));
    EXPECT_EQ(frames, 1);
    // The address Rec10 brings in its siblings too. Their order is 1, 2, 10, whereas sorting by
    // text would put 10 before 2.
    EXPECT_THAT(ids, ElementsAre(1, 2, 10));
    EXPECT_TRUE(finished);

    std::vector<std::string> sprites;
    RunRoutine(AssetsLoadUtil::LoadSubAssetSync<Engine::SpriteAsset>(
        "Icons", [&](auto sprite) { sprites.push_back(sprite->Name() + "@" + sprite->TextureAddress); }));
    EXPECT_THAT(sprites, ElementsAre("Sword@IconsImage", "Shield@IconsImage"));

    std::shared_ptr<Engine::BytesAsset> blob;
    frames = RunRoutine(
        AssetsLoadUtil::LoadAssetSync<Engine::BytesAsset>("Blob", [&](auto asset) { blob = asset; }));
    EXPECT_EQ(frames, 1) << "a load completes one frame after it starts";
    ASSERT_TRUE(blob);
    EXPECT_EQ(std::vector<std::byte>(blob->Bytes.begin(), blob->Bytes.end()), Pattern(BlobSize, 1));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors.empty()) << log.Errors.front();
}

TEST_P(AssetsLoadUtilTest, LoadAllWithoutFinishActionDeliversAndEnds) {
    Initialize(GetParam());
    std::vector<std::string> names;
    // Leaves out the finish action, which must not keep the routine from ending.
    RunRoutine(AssetsLoadUtil::LoadAllAssetSync<Engine::ObjectTemplate>(
        "Unit001", [&](auto asset) { names.push_back(asset->Name()); }));
    EXPECT_THAT(names, ElementsAre("Unit000", "Unit001"));
    EXPECT_TRUE(log.Errors.empty());
}

TEST_P(AssetsLoadUtilTest, UnknownAddressIsReportedAndGivesNone) {
    Initialize(GetParam());
    EXPECT_EQ(AssetsLoadUtil::LoadAsset<TestRecord>("Missing"), nullptr);
    EXPECT_FALSE(AssetsLoadUtil::LoadSceneObject("Missing", "X", nullptr));

    int calls = 0;
    // Starts out non-null, so the null seen afterwards must have been delivered by the callback.
    std::shared_ptr<Engine::DataAsset<TestRecord>> delivered =
        std::make_shared<Engine::DataAsset<TestRecord>>("x", "y");
    RunRoutine(AssetsLoadUtil::LoadAssetSync<TestRecord>("Missing", [&](auto asset) {
        ++calls;
        delivered = asset;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delivered, nullptr);

    bool finished = false;
    // Nothing is delivered per asset, but the finish action still runs, so a caller waiting for it
    // is not left hanging.
    RunRoutine(AssetsLoadUtil::LoadAllAssetSync<TestRecord>(
        "Missing", [&](auto) { ADD_FAILURE(); }, [&] { finished = true; }));
    EXPECT_TRUE(finished);
    // Four calls were made with the missing address, and each one logs a single error that names
    // it.
    ASSERT_EQ(log.Errors.size(), 4u);
    for (auto& e : log.Errors) EXPECT_THAT(e, HasSubstr("'Missing'"));
}

// Runs each TEST_P above once per mode and uses the mode's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Modes, AssetsLoadUtilTest,
                         ::testing::Values(Engine::PlayMode::EditorSimulate, Engine::PlayMode::Offline),
                         [](const auto& info) { return Engine::EnumToString(info.param); });

// Does without the fixture because that packs the content, and this test needs the manifest to be
// absent.
TEST(InitializePackageNode, AFailedInitializationIsLoggedAndStartUpStays) {
    RegisterTestKinds();
    Engine::AssetSystem::Destroy();
    Engine::AssetSystem::Initialize();
    Content content;  // never packed: there is no manifest
    Engine::AssetSystem::SetBundleRoot(content.BundleDir());
    ErrorLog log;
    int nextCalls = 0;
    InitializePackageNode node(Engine::PlayMode::Offline, "DefaultPackage", "", nullptr,
                               [&] { ++nextCalls; });
    // The routine still has to end after the failure; it just does not call the next step or set a
    // default package.
    RunRoutine(node.InitPackage());
    EXPECT_EQ(nextCalls, 0);
    EXPECT_EQ(Engine::AssetSystem::DefaultPackage(), nullptr);
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_THAT(log.Errors[0], HasSubstr("manifest"));
    // There is no TearDown here, so the shared asset system is destroyed by hand.
    Engine::AssetSystem::Destroy();
}

}  // namespace
