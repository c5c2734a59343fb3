/*
 * Drives the static Prefs store through open, set, flush and reopen against real files, then
 * checks how it treats damaged, linked and unreadable ones; a last fixture checks the default data
 * folder. PrefsFileTest gives each test a temporary root and gathers error logs, but leaves
 * opening the store to the test, since many prepare the file first. Prefs state is shared by the
 * whole process, so tests close it before reopening and TearDown closes it again. Checks that need
 * another user or a sudden kill run in forked children, which report through an exit status or the
 * file they leave.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Prefs;

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the Xs in place, so it needs the writable buffer, and the string then holds
    // the real name. The folder is open to its owner alone.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PrefsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = MakeTempFolder();
        // Only the path is set: the folder does not exist yet, so Open has to create it unless the
        // test does.
        folder = root / "data";
        receiver = Engine::Debug::AddReceiver(
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error)
                    errors.push_back(text);
            });
        Engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        // Close can still write pending values and log errors, so it comes before the receiver
        // goes and the folder is deleted. The receiver holds this fixture's address and must not
        // outlive it.
        Prefs::Close();
        Engine::Debug::SetEcho(true);
        Engine::Debug::RemoveReceiver(receiver);
        fs::remove_all(root);
    }
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-"))
                found.push_back(entry.path());
        return found;
    }

    fs::path root;
    fs::path folder;
    std::vector<std::string> errors;
    int receiver = 0;
};

TEST_F(PrefsFileTest, MissingKeysAndOtherKindsReadAsTheDefault) {
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("none", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("none", "d"), "d");

    Prefs::SetInt("i", 1);
    Prefs::SetFloat("f", 1.5f);
    Prefs::SetString("s", "x");
    // No conversion between kinds: an int 1 read as a float gives the default -1, not 1.0.
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);

    // Setting another kind replaces the value and its kind.
    Prefs::SetString("i", "now text");
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");

    Prefs::DeleteKey("f");
    EXPECT_FALSE(Prefs::HasKey("f"));
    EXPECT_TRUE(Prefs::HasKey("s"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("s"));
    EXPECT_FALSE(Prefs::HasKey("i"));
}

TEST_F(PrefsFileTest, FlushedValuesSurviveAReopenExactly) {
    // Four bytes: two that no UTF-8 text contains, a zero and an a. The length is given because
    // the zero would otherwise end the string early.
    const std::string notUtf8("\xff\xfe\0a", 4);
    const std::string chinese = "金币：一百";
    ASSERT_TRUE(Prefs::Open(folder));
    Prefs::SetInt("min", std::numeric_limits<std::int32_t>::min());
    Prefs::SetInt("max", std::numeric_limits<std::int32_t>::max());
    Prefs::SetFloat("tenth", 0.1f);
    Prefs::SetFloat("big", std::numeric_limits<float>::max());
    // JSON has no number for NaN or infinity, so these two need an encoding of their own in the
    // file.
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("-inf", -std::numeric_limits<float>::infinity());
    Prefs::SetString("json", R"({"Hp":120,"Atk":15})");
    Prefs::SetString("chinese", chinese);
    Prefs::SetString("empty", "");
    Prefs::SetString("bytes", notUtf8);
    Prefs::SetInt(notUtf8, 5);
    ASSERT_TRUE(Prefs::Flush());
    EXPECT_TRUE(errors.empty());

    // Reopening drops the in-memory store; only the file is left.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder));
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Prefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_EQ(Prefs::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetString("json"), R"({"Hp":120,"Atk":15})");
    EXPECT_EQ(Prefs::GetString("chinese"), chinese);
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("bytes"), notUtf8);
    EXPECT_EQ(Prefs::GetInt(notUtf8), 5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsFileTest, FolderIsCreatedPrivate) {
    fs::path nested = folder / "deeper" / "still";
    ASSERT_TRUE(Prefs::Open(nested));
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Flush());
    // Open is given a path with three missing levels, and each must come out private, not just the
    // last. The mask drops the file-type bits that st_mode also carries.
    for (const fs::path& made : {folder, folder / "deeper", nested}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(fs::exists(nested / "prefs.json"));
    for (auto& entry : fs::directory_iterator(nested)) EXPECT_EQ(entry.path().filename(), "prefs.json");
}

TEST_F(PrefsFileTest, UnreadableStoreIsMovedAsideAndReported) {
    // One fault per file: no JSON at all, JSON cut off, the wrong top-level type, another format
    // number, entries that are no array. The padded one is 25 bytes over the limit and would parse
    // if it were read.
    const std::vector<std::string> badFiles = {
        "",
        "not json at all",
        R"({"format":1,"entries":[["a","i",1])",  // cut short
        R"([1,2,3])",
        R"({"format":2,"entries":[]})",
        R"({"format":1,"entries":{}})",
        // well-formed, but larger than any store: refused before it is read
        R"({"format":1,"entries":[]})" + std::string(Prefs::MaxFileBytes, ' '),
    };
    for (const std::string& bad : badFiles) {
        SCOPED_TRACE(bad.substr(0, 60));
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteBytes(folder / "prefs.json", bad);
        errors.clear();

        EXPECT_TRUE(Prefs::Open(folder));
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(Prefs::LastLoadLoss(), Prefs::LoadLoss::WholeFile);
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bad);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find((folder / "prefs.json").string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];

        // The game goes on with a fresh store that flushes normally.
        Prefs::SetInt("a", 2);
        EXPECT_TRUE(Prefs::Flush());
        Prefs::Close();
        Prefs::Open(folder);
        EXPECT_EQ(Prefs::GetInt("a"), 2);
        Prefs::Close();
    }
}

TEST_F(PrefsFileTest, AnEntryThatDoesNotReadIsDroppedAndTheRestIsKept) {
    // Each fails in its own way: an unknown kind, 2^32 which does not fit 32 bits, text or a
    // fraction where an int belongs, a number beyond float's range, bad hex digits, a missing
    // value and an entry that is no array.
    const std::vector<std::string> badEntries = {
        R"(["a","x",1])",     R"(["a","i",4294967296])",   R"(["a","i","1"])", R"(["a","i",1.5])",
        R"(["a","f",1e300])", R"(["a","s",{"hex":"zz"}])", R"(["a","i"])",     R"(7)",
    };
    for (const std::string& bad : badEntries) {
        SCOPED_TRACE(bad);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string file = R"({"format":1,"entries":[["b","i",5],)" + bad + "]}";
        WriteBytes(folder / "prefs.json", file);
        errors.clear();

        EXPECT_TRUE(Prefs::Open(folder));
        EXPECT_EQ(Prefs::GetInt("b"), 5) << "one bad value costs no other";
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(Prefs::LastLoadLoss(), Prefs::LoadLoss::Entries);
        ASSERT_FALSE(errors.empty());
        // An entry whose key can be read is reported by key, one without by its position counted
        // from 0. The bad entry follows b, so 7 is reported as entry 1.
        EXPECT_NE(errors[0].find(bad.starts_with("[\"a\"") ? "a: " : "entry 1: "), std::string::npos)
            << errors[0];
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), file) << "the file as it was is kept";
        Prefs::Close();
    }
}

TEST_F(PrefsFileTest, FlushFailureIsReportedAndKeepsChangesPending) {
    ASSERT_TRUE(Prefs::Open(folder));
    Prefs::SetInt("coin", 9);
    fs::remove_all(folder);  // the folder vanished under the running game

    EXPECT_FALSE(Prefs::Flush());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefs.json"), std::string::npos) << errors[0];
    EXPECT_EQ(Prefs::GetInt("coin"), 9);

    fs::create_directories(folder);
    // No value was set since the failed flush, so this writes only if the change stayed pending.
    EXPECT_TRUE(Prefs::Flush());
    Prefs::Close();
    Prefs::Open(folder);
    EXPECT_EQ(Prefs::GetInt("coin"), 9);
}

TEST_F(PrefsFileTest, FolderThatCannotBeMadeFailsEveryFlush) {
    fs::create_directories(root);
    // A regular file stands where a parent folder is needed, so creating data fails whatever the
    // permissions, even for root.
    WriteBytes(root / "file", "x");
    EXPECT_FALSE(Prefs::Open(root / "file" / "data"));
    EXPECT_FALSE(errors.empty());
    Prefs::SetInt("coin", 1);
    EXPECT_EQ(Prefs::GetInt("coin"), 1);
    errors.clear();
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_FALSE(errors.empty());
}

TEST_F(PrefsFileTest, AFifoInPlaceOfTheStoreIsMovedAsideWithoutBlocking) {
    fs::create_directories(folder);
    // Opening a pipe for reading normally waits until a writer comes, and none comes here.
    ASSERT_EQ(::mkfifo((folder / "prefs.json").c_str(), 0600), 0);
    EXPECT_TRUE(Prefs::Open(folder));  // an open that blocked would hang here
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_NE(errors.at(0).find("not a regular file"), std::string::npos) << errors[0];
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.json"));
}

TEST_F(PrefsFileTest, ALinkedStoreIsWrittenThroughTheLink) {
    fs::create_directories(folder);
    fs::create_directories(root / "elsewhere");
    const fs::path target = root / "elsewhere" / "saved.json";
    ASSERT_TRUE(Prefs::Open(root / "elsewhere"));
    Prefs::SetInt("a", 1);
    // No Flush was called, so the rename below relies on Close writing the pending value.
    Prefs::Close();
    fs::rename(root / "elsewhere" / "prefs.json", target);
    fs::create_symlink(target, folder / "prefs.json");
    // Files beside the target that the game did not make, with the names a temporary file could have.
    for (const char* foreign : {"saved.json.tmp", "saved.json.tmp-abcdef"})
        std::ofstream(root / "elsewhere" / foreign) << "not ours";

    ASSERT_TRUE(Prefs::Open(folder));
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    Prefs::SetInt("a", 2);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Close();
    EXPECT_TRUE(fs::is_symlink(folder / "prefs.json"));
    EXPECT_NE(ReadBytes(target).find("[\"a\",\"i\",2]"), std::string::npos) << ReadBytes(target);
    for (const char* foreign : {"saved.json.tmp", "saved.json.tmp-abcdef"})
        EXPECT_EQ(ReadBytes(root / "elsewhere" / foreign), "not ours") << foreign;
    // saved.json and the two foreign files make three; a fourth would be a leftover.
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(root / "elsewhere")) ++files;
    EXPECT_EQ(files, 3) << "the flush left a temporary file beside the target";
}

// Permission checks do not apply to root, so these run in a child that gives up root first.
// The child's exit status is the number of failed checks.
template <class F>
void AsAnotherUser(F&& checks) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is given up first, since after setuid the process may no longer change it.
        // Status 100 marks a failure to switch user, far above what the checks can count.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(100);
        // _exit skips the exit handlers and output buffers copied from the parent, so the child
        // does not repeat them. Google Test failures recorded here would not reach the parent,
        // hence the returned count.
        _exit(checks());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks in the child";
}

TEST_F(PrefsFileTest, AStoreThatMayNotBeReadIsLeftAloneAndNothingIsSaved) {
    fs::create_directories(folder);
    // The root is private when made, so it is opened up for the other user. The folder is made
    // writable to everyone, so its permissions would allow a rename or replacement and only Prefs
    // itself can hold back.
    WriteBytes(folder / "prefs.json", R"({"format":1,"entries":[["coin","i",7]]})");
    ::chmod(root.c_str(), 0755);
    ::chmod(folder.c_str(), 0777);
    ::chmod((folder / "prefs.json").c_str(), 0);
    const std::string before = ReadBytes(folder / "prefs.json");
    AsAnotherUser([&] {
        int failed = 0;
        failed += !Prefs::Open(folder);
        failed += Prefs::SavingProblem().empty();
        Prefs::SetInt("coin", 1);
        failed += Prefs::Flush();  // refused: it would replace the file it could not read
        Prefs::Close();
        return failed;
    });
    EXPECT_EQ(ReadBytes(folder / "prefs.json"), before);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsFileTest, AReadOnlyFolderReportsItsFlushFailureOnce) {
    fs::create_directories(folder);
    ::chmod(root.c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    AsAnotherUser([&] {
        int failed = 0;
        std::vector<std::string> seen;
        int r = Engine::Debug::AddReceiver(
            [&](const std::string& text, const std::string&, Engine::LogType) { seen.push_back(text); });
        failed += !Prefs::Open(folder);
        Prefs::SetInt("coin", 1);
        failed += Prefs::Flush();
        // A new value is pending for the second flush, which must fail too but add no message.
        Prefs::SetInt("coin", 2);
        failed += Prefs::Flush();
        failed += seen.size() != 1;
        failed += Prefs::SavingProblem().empty();
        failed += Prefs::GetInt("coin") != 2;
        Engine::Debug::RemoveReceiver(r);
        return failed;
    });
    ::chmod(folder.c_str(), 0700);
}

TEST_F(PrefsFileTest, TheFlushObserverSeesEveryDurableStore) {
    std::vector<std::string> flushed;
    Prefs::SetFlushObserver([&](const std::string& bytes) { flushed.push_back(bytes); });
    ASSERT_TRUE(Prefs::Open(folder));
    Prefs::SetInt("a", 1);
    Prefs::Flush();
    Prefs::Flush();  // nothing new: nothing written
    Prefs::SetInt("a", 1);
    Prefs::Flush();  // the value it held: nothing written
    Prefs::SetInt("a", 3);
    Prefs::SetInt("a", 1);
    Prefs::Flush();  // changed and changed back: the file holds these bytes already
    Prefs::SetInt("a", 2);
    Prefs::Flush();
    // Comparing with == would take each NaN for a change and miss the step from -0 to 0, so the
    // steps from here on pin down a comparison that does neither.
    Prefs::SetFloat("f", std::nanf(""));
    Prefs::Flush();
    Prefs::SetFloat("f", std::nanf(""));
    Prefs::Flush();  // NaN is the value held
    Prefs::SetFloat("f", -0.0f);
    Prefs::Flush();
    Prefs::SetFloat("f", 0.0f);
    Prefs::Flush();  // 0 is not -0: written
    // The observer holds a reference to the local vector, so it is removed before the test ends
    // and TearDown closes the store.
    Prefs::SetFlushObserver({});
    // The five writes are a = 1, a = 2, NaN, -0 and 0, so flushed[3] and flushed[4] differ only in
    // the sign of zero.
    ASSERT_EQ(flushed.size(), 5u);
    EXPECT_EQ(flushed[4], ReadBytes(folder / "prefs.json"));
    EXPECT_NE(flushed[3], flushed[4]);
}

// Generation g of a store: every key depends on g, and the sizes alternate so that a file
// mixing two generations, or cut short, cannot pass for a whole one.
std::string Content(int generation, int key) {
    // Generation 1 key 0 is 40 letters b and then 1; generation 2 key 0 is 900 letters c and then
    // 2. Letters recur after 26 generations, but the number at the end still differs.
    std::size_t length = generation % 2 ? 40 : 900;
    return std::string(length, static_cast<char>('a' + (generation + key) % 26)) + std::to_string(generation);
}

void WriteGeneration(int generation) {
    Prefs::SetInt("generation", generation);
    for (int key = 0; key < 20; ++key) Prefs::SetString("k" + std::to_string(key), Content(generation, key));
}

TEST_F(PrefsFileTest, KillDuringFlushLeavesTheOldOrTheNewStore) {
    ASSERT_TRUE(Prefs::Open(folder));
    WriteGeneration(0);
    ASSERT_TRUE(Prefs::Flush());
    Prefs::Close();

    std::mt19937 random(20240611);
    int lastSeen = 0;
    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Keeps flushing newer generations until it is killed; bounded in case it is not.
            Prefs::Open(folder);
            // If the store were lost, the child would count up from far below zero and the
            // parent's check against lastSeen would fail.
            int start = Prefs::GetInt("generation", -1000000);
            for (int generation = start + 1; generation < start + 100000; ++generation) {
                WriteGeneration(generation);
                if (!Prefs::Flush())
                    _exit(2);
            }
            _exit(0);
        }
        // Delays run from 0 to just under 60 ms, so the kill may come before, during or between
        // flushes. The fixed seed repeats the delays, not the exact point of the kill.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << status;

        ASSERT_TRUE(Prefs::Open(folder));
        EXPECT_TRUE(errors.empty()) << errors.front();
        int generation = Prefs::GetInt("generation", -1);
        // Equal is allowed: the kill may come before the child's first flush is done.
        EXPECT_GE(generation, lastSeen) << "a flushed generation was lost";
        for (int key = 0; key < 20; ++key)
            ASSERT_EQ(Prefs::GetString("k" + std::to_string(key)), Content(generation, key))
                << "round " << round << " key " << key;
        lastSeen = generation;
        Prefs::Close();
    }
    EXPECT_GT(lastSeen, 0) << "no flush completed in any round";
    // After the last kill just this process's Open and Close have run, so whatever that flush left
    // behind must be gone by now.
    for (auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("prefs.json.tmp"), std::string::npos)
            << "a temporary file of a killed flush was left: " << entry.path();
}

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name))
                saved.emplace_back(name, value);
    }
    void TearDown() override {
        // If the variable was not set at the start it is not in saved, so it has to be removed
        // here rather than restored.
        unsetenv("XDG_DATA_HOME");
        for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(DataFolderTest, DefaultFollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    setenv("HOME", "/home/player", 1);
    const std::vector<Case> cases = {
        {"/data/xdg", "/data/xdg/wayfarer"},
        {std::nullopt, "/home/player/.local/share/wayfarer"},
        {"", "/home/player/.local/share/wayfarer"},
        {"relative/path", "/home/player/.local/share/wayfarer"},  // relative XDG paths are ignored
    };
    for (const Case& c : cases) {
        // Unset and empty are different states of the environment, yet both must fall back to
        // HOME.
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Engine::DataFolder::Default(), fs::path(c.expected)) << c.xdg.value_or("(unset)");
    }
}

}  // namespace
