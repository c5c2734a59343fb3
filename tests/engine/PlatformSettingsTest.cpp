/*
 * Loads platform settings from JSON files and checks the values read together with the errors
 * logged. One test reads the settings file in the source tree and holds it to a sensible range.
 * The other writes a small file for each case and shows which values fall back to their defaults.
 */
#include "engine/platform/PlatformSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::PlatformSettings;
using Inventory = PlatformSettings::VideoInventory;

TEST(PlatformSettingsTest, TheShippedFileLetsVideosLoadForAFewSeconds) {
    TestWorld test;
    auto s = PlatformSettings::Load(fs::path(TEST_SOURCE_DIR) / "resources" / "platform.json");
    EXPECT_EQ(s.Inventory, Inventory::Load);
    EXPECT_GE(s.VideoSeconds, 3);
    EXPECT_LE(s.VideoSeconds, 8);
    EXPECT_EQ(s.SpaceId.size(), 7u);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 0u);
}

// A wrong video value is logged and costs only itself: the ids beside it are still read.
TEST(PlatformSettingsTest, TheVideoSettingsChooseTheInventoryAndLengthAndABadValueKeepsItsDefault) {
    struct Case {
        std::string members;
        Inventory inventory;
        float seconds;
        bool logged;
    };
    // An absent length is no error and gives 5 seconds. Zero, text and 1e30 are logged and give
    // the same 5. In the last row the valid "none" survives next to the bad length.
    const std::vector<Case> cases = {
        {R"("videoInventory": "none", "videoSeconds": 3)", Inventory::None, 3, false},
        {R"("videoInventory": "load")", Inventory::Load, 5, false},
        {R"("videoInventory": "some", "videoSeconds": 0)", Inventory::Load, 5, true},
        {R"("videoInventory": 0, "videoSeconds": "5")", Inventory::Load, 5, true},
        {R"("videoInventory": "none", "videoSeconds": 1e30)", Inventory::None, 5, true},
    };
    // The process id keeps test processes that run at the same time from writing to one file.
    const fs::path file = fs::temp_directory_path() / ("platform-test-" + std::to_string(getpid()) + ".json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // A new world for each case, so that its error count does not include earlier cases.
        TestWorld test;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it.
        std::ofstream(file) << R"({"spaceId": "1234567", )" << c.members << "}";
        auto s = PlatformSettings::Load(file);
        EXPECT_EQ(s.SpaceId, "1234567");
        EXPECT_EQ(s.Inventory, c.inventory);
        EXPECT_FLOAT_EQ(s.VideoSeconds, c.seconds);
        EXPECT_EQ(test.CountLogs(Engine::LogType::Error) > 0, c.logged);
    }
    fs::remove(file);
}

}  // namespace
