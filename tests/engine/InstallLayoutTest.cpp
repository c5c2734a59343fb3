/*
 * Checks how the data folder is found from the executable's folder: the first candidate that holds
 * a resources folder wins, the executable's own folder being tried before the layouts. One test
 * builds small trees on disk for this, the other compares the candidate paths without creating
 * any.
 */
#include "engine/platform/InstallLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both are relative to the executable's folder and their order is the search order: from usr/games
// the first gives usr/share/wayfarer, the second usr/share/games/wayfarer.
const std::vector<fs::path> Layouts{"../share/wayfarer", "../share/games/wayfarer"};

class InstallLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("install-layout-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void Make(const std::string& folder) { fs::create_directories(root / folder); }
    fs::path root;
};

// Given a tree of folders, where the game in bin/ or games/ (or a build folder) finds its files.
TEST_F(InstallLayoutTest, FindsTheFirstLayoutHoldingResources) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        std::string executable;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"build folder", {"build/resources", "build/bundles"}, "build", "build"},
        {"installed prefix", {"p/bin", "p/share/wayfarer/resources"}, "p/bin", "p/share/wayfarer"},
        {"Debian package",
         {"usr/games", "usr/share/games/wayfarer/resources"},
         "usr/games",
         "usr/share/games/wayfarer"},
        {"beside the executable wins", {"p/bin/resources", "p/share/wayfarer/resources"}, "p/bin", "p/bin"},
        {"a share folder without resources", {"p/bin", "p/share/wayfarer/bundles"}, "p/bin", std::nullopt},
        {"nothing installed", {"p/bin"}, "p/bin", std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty tree, or a folder from the case before could be found
        // instead.
        fs::remove_all(root);
        for (auto& folder : c.folders) Make(folder);
        auto found = Engine::InstallLayout::FindDataFolder(root / c.executable, Layouts);
        // The message that calls found->string() is only evaluated when its check fails, and then
        // found holds a path.
        if (c.found)
            EXPECT_EQ(found, (root / *c.found).lexically_normal()) << c.name;
        else
            EXPECT_FALSE(found) << c.name << " found " << found->string();
    }
}

// The folders named when none holds the files are plain paths, not "bin/../share".
TEST(InstallLayoutCandidates, AreTheExecutablesFolderThenEachLayoutNormalised) {
    auto folders = Engine::InstallLayout::Candidates("/opt/game/bin", Layouts);
    EXPECT_EQ(folders, (std::vector<fs::path>{"/opt/game/bin", "/opt/game/share/wayfarer",
                                              "/opt/game/share/games/wayfarer"}));
}

}  // namespace
