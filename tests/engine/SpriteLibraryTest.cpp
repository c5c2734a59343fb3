/*
 * Checks how a sprite name becomes a sprite and then a texture by way of an index, a sheet and a
 * page image. The test writes a small content tree, looks a sprite up before any package exists,
 * then mounts the tree and looks again. Find follows the index to a sheet and the sheet to the
 * sprite, while TextureOf goes on to the image, so a broken link shows up at a different step. The
 * asset system is shared state: the package has to become the default before lookups can succeed.
 */
#include <gtest/gtest.h>

#include "engine/AssetTestContent.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/assets/TextureAsset.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

TEST(SpriteLibraryTest, APictureIsFoundByItsNameAndAMissingOneIsLoggedOnceWithWhy) {
    TestWorld test;
    const fs::path root = fs::path(TEST_BINARY_DIR) / "sprite_library_content";
    // A run that stopped at an ASSERT never reached the removal at the end, so leftovers are
    // cleared first.
    fs::remove_all(root);
    AssetTest::WriteFile(
        root / "sprites/Icons/Icons.json",
        R"({"image": "Icons_page0", "sprites": [{"name": "Coin", "x": 2, "y": 2, "w": 64, "h": 64},
                             {"name": "Gem", "x": 70, "y": 2, "w": 8, "h": 8, "image": "Icons_page1"}]})");
    AssetTest::WriteFile(root / "sprites/Icons/Icons_page0.png", AssetTest::PngLike(32, 1));
    // Ghost points at a sheet that exists without holding it, Lost at one that has no file, and
    // Nope is left out, which gives the loop below one name per failure.
    AssetTest::WriteFile(
        root / "data/SpriteIndex/SpriteIndex.json",
        R"({"sprites": {"Coin": "Icons", "Gem": "Icons", "Ghost": "Icons", "Lost": "Nowhere"}})");
    EXPECT_FALSE(Engine::SpriteLibrary::Ready());
    EXPECT_EQ(Engine::SpriteLibrary::Find("Coin"), nullptr);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 0u) << "nothing is missing before the package is there";

    Engine::AssetSystem::Initialize();
    auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
    auto init = package->InitializeAsync(Engine::EditorSimulateModeParameters{root, root / "no-atlases"});
    init->WaitForCompletion();
    ASSERT_TRUE(init->Succeeded()) << init->Error();
    Engine::AssetSystem::SetDefaultPackage(package);

    auto coin = Engine::SpriteLibrary::Find("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Rect.Width, 64);
    EXPECT_NE(Engine::SpriteLibrary::TextureOf(*coin), nullptr);

    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"Nope", "Sprite 'Nope' has no picture: no sheet holds it"},
        {"Ghost", "Sprite 'Ghost' has no picture: its sheet 'Icons' does not hold it"},
        {"Lost", "Sprite 'Lost' has no picture: its sheet 'Nowhere' does not load"},
    };
    for (auto& c : cases) {
        test.ClearLogs();
        EXPECT_EQ(Engine::SpriteLibrary::Find(c.name), nullptr) << c.name;
        // The second lookup tests the single report: the count below has to stay 1 after two
        // failures.
        EXPECT_EQ(Engine::SpriteLibrary::Find(c.name), nullptr) << c.name;
        EXPECT_TRUE(test.Logged(Engine::LogType::Error, c.why)) << c.name;
        std::size_t reports = 0;
        for (auto& line : test.Logs()) reports += line.text.find(c.why) != std::string::npos;
        EXPECT_EQ(reports, 1u) << c.name << " is reported once";
    }
    // Gem's sheet loads, so Find succeeds; the failure waits for TextureOf because Icons_page1.png
    // was never written.
    auto gem = Engine::SpriteLibrary::Find("Gem");
    ASSERT_NE(gem, nullptr);
    test.ClearLogs();
    EXPECT_EQ(Engine::SpriteLibrary::TextureOf(*gem), nullptr);
    EXPECT_TRUE(test.Logged(Engine::LogType::Error, "Sprite 'Gem' has no picture: its image 'Icons_page1'"));
    Engine::AssetSystem::Destroy();
    fs::remove_all(root);
}

}  // namespace
