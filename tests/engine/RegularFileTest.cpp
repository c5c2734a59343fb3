/*
 * Checks that reading a path gives a status instead of hanging or running past a limit when it is
 * not a small regular file. The fixture gives a test an empty folder to fill with files, a FIFO, a
 * link and a folder. One test compares the reader's statuses directly; the other goes through the
 * platform settings loader, where a refused file must end in one logged error and default values.
 */
#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/PlatformSettings.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::RegularFile;

class RegularFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. The removal below clears what a crashed run with the same id left.
        folder = fs::temp_directory_path() / ("regular-file-test-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// Nothing here may block or read past its limit: a FIFO without a writer would hang the open.
TEST_F(RegularFileTest, OnlyARegularFileWithinItsLimitIsRead) {
    std::ofstream(folder / "small") << "0123456789";
    std::ofstream(folder / "large") << std::string(1000, 'x');
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directories(folder / "folder");
    fs::create_symlink(folder / "small", folder / "link");
    struct Case {
        const char* name;
        RegularFile::Status status;
    };
    for (const Case& c : std::vector<Case>{{"small", RegularFile::Status::Read},
                                           {"link", RegularFile::Status::Read},
                                           {"missing", RegularFile::Status::Missing},
                                           {"fifo", RegularFile::Status::NotRegular},
                                           {"folder", RegularFile::Status::NotRegular},
                                           {"large", RegularFile::Status::TooLarge}}) {
        // The limit of 100 bytes lies between small's 10 and large's 1000. A link is judged by its
        // target, so it reads as small does.
        auto read = RegularFile::Read(folder / c.name, 100);
        EXPECT_EQ(read.State, c.status) << c.name << ": " << read.Problem;
        EXPECT_EQ(read.Ok(), read.Problem.empty()) << c.name;
        EXPECT_EQ(read.Bytes, read.Ok() ? "0123456789" : "") << c.name;
    }
}

TEST_F(RegularFileTest, PlatformSettingsInAFifoAreLoggedAndTheDefaultsServe) {
    TestWorld test;
    ASSERT_EQ(::mkfifo((folder / "platform.json").c_str(), 0600), 0);
    auto settings = Engine::PlatformSettings::Load(folder / "platform.json");
    EXPECT_EQ(settings.Inventory, Engine::PlatformSettings::VideoInventory::Load);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 1u);
}

}  // namespace
