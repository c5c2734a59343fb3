/*
 * Checks that a value saved for a storage user reaches the current backend under a key built from
 * the user's class name, and is read back or replaced by the caller's default. The fixture gives
 * every test fresh in-memory prefs and a reset backend, because Engine::Prefs and
 * IStorage::Current() are process-wide state. Several cases write through the extensions and then
 * look at the raw prefs, so the stored key and text are fixed as well as the round trip. Two cases
 * leave that setup: one swaps the backend, the other reopens prefs on a temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/prefs/Prefs.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/StorageUtils/IPrefsUser.h"
#include "toolkit/StorageUtils/IStorage.h"
#include "toolkit/StorageUtils/PrefsExtension.h"
#include "toolkit/StorageUtils/PrefsStorage.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

namespace {

namespace fs = std::filesystem;
using namespace Quenda::Toolkit::StorageUtils;
using Quenda::Toolkit::OrderedMap;

class CoinKeeper : public IStorageUser {
    QUENDA_STORAGE_USER("Tests.Storage", "CoinKeeper")
};
class OtherKeeper : public IStorageUser {
    QUENDA_STORAGE_USER("Tests.Storage", "OtherKeeper")
};
// Inherits a class that already has a storage name, so the key test can tell the object's own name
// from its base's.
class DerivedKeeper : public CoinKeeper {
    QUENDA_STORAGE_USER("Tests.Storage.Sub", "DerivedKeeper")
};
class ConverterUser : public IPrefsUser {
    QUENDA_STORAGE_USER("Tests.Storage", "ConverterUser")
};

// A backend of another kind, to show the extensions go through Current().
class MapStorage : public IStorage {
  public:
    // Ints are the one kind kept here; the other saves drop their value and the matching loads act
    // as if the key were missing.
    void SaveInt(std::string_view key, std::int32_t value, bool) override { ints[std::string(key)] = value; }
    void SaveFloat(std::string_view, float, bool) override {}
    void SaveString(std::string_view, std::string_view, bool) override {}
    void SaveObjectJson(std::string_view, std::string_view, bool) override {}
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) override {
        auto it = ints.find(std::string(key));
        return it == ints.end() ? defaultValue : it->second;
    }
    float LoadFloat(std::string_view, float defaultValue) override { return defaultValue; }
    std::string LoadString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    std::string LoadObjectJson(std::string_view) override { return {}; }
    void Delete(std::string_view) override {}
    void Clear() override { ints.clear(); }
    bool Exists(std::string_view key) override { return ints.contains(std::string(key)); }

    std::map<std::string, std::int32_t> ints;
};

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Prefs::OpenInMemory();
        IStorage::ResetCurrent();
    }
    // A test may leave null or a MapStorage as the current backend; resetting here keeps it from
    // outliving the test.
    void TearDown() override {
        IStorage::ResetCurrent();
        Engine::Prefs::Close();
    }
    CoinKeeper coins;
    OtherKeeper other;
};

TEST_F(StorageTest, KeyIsTheActualClassNameFollowedByTheKey) {
    DerivedKeeper derived;
    // The static type is the interface, so the name in the key can only come from a virtual lookup
    // on the object.
    const IStorageUser* asBase = &derived;
    // Name and key are joined with no separator: "Tests.Storage.CoinKeeper" and "Coin" give
    // "Tests.Storage.CoinKeeperCoin".
    EXPECT_EQ(StorageExtensions::GetKey(&coins, "Coin"), "Tests.Storage.CoinKeeperCoin");
    EXPECT_EQ(StorageExtensions::GetKey(asBase, "Coin"), "Tests.Storage.Sub.DerivedKeeperCoin");

    StorageExtensions::SaveInt(&coins, "Coin", 5, false);
    EXPECT_EQ(Engine::Prefs::GetInt("Tests.Storage.CoinKeeperCoin"), 5);
}

TEST_F(StorageTest, MissingKeysGiveTheCallersDefault) {
    using Props = OrderedMap<int, int>;
    EXPECT_EQ(StorageExtensions::GetInt(&coins, "Coin", 42), 42);
    EXPECT_EQ(StorageExtensions::GetFloat(&coins, "Volume", 0.5f), 0.5f);
    EXPECT_EQ(StorageExtensions::GetString(&coins, "Name", "无"), "无");
    // The expected value needs its own parentheses, or the macro would split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(StorageExtensions::GetObject(&coins, "Map", Props{{1, 1}}), (Props{{1, 1}}));

    // An empty stored text reads as the default too.
    StorageExtensions::SaveString(&coins, "Map", "", false);
    // The default differs from the {1, 1} used above, so the result must come from this call.
    EXPECT_EQ(StorageExtensions::GetObject(&coins, "Map", Props{{2, 2}}), (Props{{2, 2}}));
}

TEST_F(StorageTest, SameKeyOfTwoUsersIsKeptApartAndVisibleAtOnce) {
    StorageExtensions::SaveInt(&coins, "Coin", 100, false);
    StorageExtensions::SaveInt(&other, "Coin", 7, false);
    StorageExtensions::SaveFloat(&coins, "Volume", 0.25f, false);
    // Same short key as the float above but another type; the full keys differ, so neither
    // overwrites the other.
    StorageExtensions::SaveString(&other, "Volume", "loud", false);
    EXPECT_EQ(StorageExtensions::GetInt(&coins, "Coin", 0), 100);
    EXPECT_EQ(StorageExtensions::GetInt(&other, "Coin", 0), 7);
    EXPECT_EQ(StorageExtensions::GetFloat(&coins, "Volume", 0), 0.25f);
    EXPECT_EQ(StorageExtensions::GetString(&other, "Volume", ""), "loud");

    StorageExtensions::Delete(&coins, "Coin");
    // -1 was never stored, so getting it back proves the entry is gone.
    EXPECT_EQ(StorageExtensions::GetInt(&coins, "Coin", -1), -1);
    EXPECT_EQ(StorageExtensions::GetInt(&other, "Coin", -1), 7);
}

TEST_F(StorageTest, ClearRemovesTheKeysOfEveryUser) {
    StorageExtensions::SaveInt(&coins, "Coin", 1, false);
    StorageExtensions::SaveObject(&other, "Run", OrderedMap<int, int>{{1, 2}}, false);
    // Written straight to prefs with no user name in front, to show that Clear empties the whole
    // store and not just keys made by GetKey.
    Engine::Prefs::SetInt("NoPrefixAtAll", 3);
    IStorage::Current()->Clear();
    EXPECT_FALSE(IStorage::Current()->Exists(StorageExtensions::GetKey(&coins, "Coin")));
    EXPECT_FALSE(IStorage::Current()->Exists(StorageExtensions::GetKey(&other, "Run")));
    EXPECT_FALSE(Engine::Prefs::HasKey("NoPrefixAtAll"));
}

TEST_F(StorageTest, ObjectsRoundTripAndUnreadableTextPropagates) {
    // 3 goes in before 1, so a sorted map would store "1" first. The text check below is what
    // fixes the order, since OrderedMap equality ignores it.
    OrderedMap<int, int> map{{3, 2}, {1, 5}};
    StorageExtensions::SaveObject(&coins, "Map", map, false);
    EXPECT_EQ(Engine::Prefs::GetString("Tests.Storage.CoinKeeperMap"), R"({"3":2,"1":5})");
    EXPECT_EQ(StorageExtensions::GetObject(&coins, "Map", OrderedMap<int, int>{}), map);

    // Cut-off JSON is neither missing nor empty, so the read throws instead of hiding the damage
    // behind the default.
    StorageExtensions::SaveString(&coins, "Map", "{\"3\":", false);
    EXPECT_THROW(StorageExtensions::GetObject(&coins, "Map", OrderedMap<int, int>{}), Engine::FormatError);
}

TEST_F(StorageTest, MissingBackendOrUserIsANullReference) {
    // Compares the full message, which tells a missing backend from one of the wrong kind. A call
    // that does not throw is recorded without stopping the remaining calls.
    auto expectNull = [](const std::function<void()>& call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const Engine::NullReferenceError& error) {
            EXPECT_EQ(error.what(), message);
        }
    };
    const std::string noCurrent = "IStorage.Current is null";
    const std::vector<std::function<void()>> calls = {
        [&] { StorageExtensions::GetInt(&coins, "k", 0); },
        [&] { StorageExtensions::SaveString(&coins, "k", "v", true); },
        [&] { StorageExtensions::Delete(&coins, "k"); },
        [&] { StorageExtensions::GetObject(&coins, "k", 0); },
        [&] { StorageExtensions::SaveObject(&coins, "k", 0, false); },
        [] { StorageExtensions::GetInt(nullptr, "k", 0); },  // the backend is checked first
        [] { PrefsExtension::TryGetPrefsStorage(); },
    };
    IStorage::SetCurrent(nullptr);
    for (const auto& call : calls) expectNull(call, noCurrent);

    IStorage::SetCurrent(std::make_unique<MapStorage>());
    // A backend is set now, but of another kind, so the message changes.
    expectNull([] { PrefsExtension::TryGetPrefsStorage(); }, "IStorage.Current is not PrefsStorage");
    EXPECT_THROW(StorageExtensions::SaveInt(nullptr, "k", 1, false), Engine::NullReferenceError);
    StorageExtensions::SaveInt(&coins, "Coin", 3, false);
    // The cast holds because a MapStorage was made current above.
    EXPECT_EQ(static_cast<MapStorage*>(IStorage::Current())->ints.at("Tests.Storage.CoinKeeperCoin"), 3);
}

TEST_F(StorageTest, ConvertersRewriteTheJsonBothWays) {
    // Stores the map under a wrapper member and unwraps it on reading.
    JsonConverters wrap = {{
        [](Json& json) {
            // Nests the old value in a new object: {"4":8} becomes {"wrapped":{"4":8}}.
            json = Json{{"wrapped", json}};
        },
        [](Json& json) { json = json.at("wrapped"); },
    }};
    ConverterUser user;
    OrderedMap<int, int> map{{4, 8}};
    PrefsExtension::SaveObject(&user, "Map", map, false, wrap);
    EXPECT_EQ(Engine::Prefs::GetString("Tests.Storage.ConverterUserMap"), R"({"wrapped":{"4":8}})");
    // Reading needs the same converters as the save, to take the wrapper off before the map is
    // parsed.
    EXPECT_EQ(PrefsExtension::GetObject(&user, "Map", OrderedMap<int, int>{}, wrap), map);
    // The forms without converters read the text as it is.
    EXPECT_THROW(StorageExtensions::GetObject(&user, "Map", OrderedMap<int, int>{}), Engine::FormatError);
}

// Returns an empty string when the file cannot be opened, so a missing file shows up as failed
// searches in the caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(StorageTest, OnlyASaveWithIsSaveMakesEarlierWritesDurable) {
    std::string pattern = (fs::temp_directory_path() / "storage-test-XXXXXX").string();
    // mkdtemp replaces the trailing X's in place, so it needs a writable buffer.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    fs::path folder = pattern;
    // Replaces the in-memory store from SetUp with one backed by a file.
    ASSERT_TRUE(Engine::Prefs::Open(folder));
    fs::path file = Engine::Prefs::FilePath();

    StorageExtensions::SaveInt(&coins, "Layer", 3, false);
    StorageExtensions::SaveObject(&coins, "Run", OrderedMap<int, int>{{1, 1}}, false);
    EXPECT_FALSE(fs::exists(file));
    // The one save here with the flag set; it must also write out the two earlier values.
    StorageExtensions::SaveString(&coins, "hasSaved", "True", true);
    std::string written = ReadFile(file);
    for (const char* key : {"CoinKeeperLayer", "CoinKeeperRun", "CoinKeeperhasSaved"})
        EXPECT_NE(written.find(key), std::string::npos) << key;

    StorageExtensions::SaveInt(&coins, "Layer", 4, false);
    // Layer is already 4 in memory while the file still holds 3, until TrySave writes it.
    EXPECT_EQ(ReadFile(file), written);
    EXPECT_TRUE(static_cast<PrefsStorage*>(IStorage::Current())->TrySave(true));
    EXPECT_NE(ReadFile(file), written);

    // TearDown closes prefs again, so Close has to accept a store that is already closed.
    Engine::Prefs::Close();
    fs::remove_all(folder);
}

}  // namespace
