/*
 * Tests the stages that turn a content folder into bundles. The catalogue scan sorts files into
 * named bundles, the builder encodes each and scrambles it with a one-byte key, and a manifest
 * records sizes and checksums. The cipher, checksum and format are tested on byte patterns in
 * memory, the catalogue and builder on a Content folder of sample files that a test may add to or
 * spoil. Where a bundle or file is refused, the error has to name it as well as the problem.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AssetTestContent.h"
#include "engine/assets/BundleCipher.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Checksum.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/core/Errors.h"

using namespace AssetTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::span<const std::byte> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

// The whole buffer is compared, not just the scrambled range, so a write one byte before or after
// it fails too. Length 0 is included and must change nothing.
TEST(BundleCipher, MatchesAByteLoopAtEveryLengthAndAlignment) {
    auto source = Pattern(200, 3);
    for (std::size_t start = 0; start < 8; ++start) {
        for (std::size_t length = 0; start + length <= source.size(); ++length) {
            auto bytes = source;
            Engine::BundleCipher::Apply(std::span(bytes).subspan(start, length), 0xA7);
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                bool inside = i >= start && i < start + length;
                ASSERT_EQ(bytes[i], inside ? source[i] ^ std::byte{0xA7} : source[i])
                    << "start " << start << " length " << length << " index " << i;
            }
        }
    }
}

TEST(Checksum, IsTheStandardCrc32AndChains) {
    // This is the well-known CRC-32 check value for these nine digits. Comparing the function only
    // with itself would not show a wrong polynomial.
    EXPECT_EQ(Engine::Checksum::Crc32(AsBytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Engine::Checksum::Crc32({}), 0u);
    auto bytes = Pattern(1000, 9);
    std::span<const std::byte> all(bytes);
    // The second argument is the checksum so far: the sum of the first 13 bytes seeds the sum of
    // the other 987.
    EXPECT_EQ(Engine::Checksum::Crc32(all.subspan(13), Engine::Checksum::Crc32(all.first(13))),
              Engine::Checksum::Crc32(all));
}

TEST(Checksum, LongRunsAgreeWithShortPieces) {
    // Runs of 64 bytes and more are folded in wide blocks; pieces under 64 bytes take the
    // byte tables, so the two ways must give the same value at every length and alignment.
    auto bytes = Pattern(5000, 7);
    // Lengths such as 79 and 80, or 127 to 129, lie on both sides of a multiple of 16, where block
    // code hands over to its tail.
    for (std::size_t length : {64u, 65u, 79u, 80u, 127u, 128u, 129u, 1000u, 4099u})
        for (std::size_t start : {0u, 1u, 3u, 8u}) {
            std::span<const std::byte> run = std::span<const std::byte>(bytes).subspan(start, length);
            std::uint32_t pieces = 0;
            // A run of 129 bytes is summed as 63, 63 and 3, each call seeded with the result
            // before it.
            for (std::size_t at = 0; at < run.size(); at += 63)
                pieces = Engine::Checksum::Crc32(run.subspan(at, std::min<std::size_t>(63, run.size() - at)), pieces);
            EXPECT_EQ(Engine::Checksum::Crc32(run), pieces) << "start " << start << " length " << length;
        }
}

TEST(BundleFormat, RoundTripsEntriesAndPayloads) {
    auto a = Pattern(5, 1);
    auto b = Pattern(0, 2);
    auto bytes = Engine::BundleFormat::Encode(
        {{"Sheet", "SpriteSheet", 0, 0, {"One", "Two"}}, {"Empty", "Bytes", 0, 0, {}}}, {a, b});
    auto table = Engine::BundleFormat::Decode("b", bytes);
    ASSERT_EQ(table.Entries.size(), 2u);
    EXPECT_EQ(table.Entries[0].Address, "Sheet");
    EXPECT_EQ(table.Entries[0].Kind, "SpriteSheet");
    EXPECT_THAT(table.Entries[0].SubAssets, ElementsAre("One", "Two"));
    EXPECT_EQ(table.Entries[1].Size, 0u);
    // Entry offsets count from PayloadStart, not from the start of the file, so both are added to
    // find the bytes.
    auto payload = std::span<const std::byte>(bytes).subspan(table.PayloadStart + table.Entries[0].Offset, 5);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), a.begin()));
}

TEST(BundleFormat, RefusesDamagedBytesNamingTheBundle) {
    auto payload = Pattern(64, 4);
    const auto good = Engine::BundleFormat::Encode({{"Rec1", "TestRecord", 0, 0, {}}}, {payload});
    // Header: magic 0-3, version 4-7, count 8-11, table size 12-15; the entry's offset field
    // follows its two names (2 + 4 + 2 + 10 bytes) at 34.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::byte>&)> damage;
        const char* problem;
    };
    // Fields are little-endian, so 9 in byte 4 reads as version 9, and 0x7F in byte 14 makes the
    // table size more than 8 million. Byte 34 + 7 is the top of a 64-bit offset. A file cut to 10
    // bytes keeps its magic but cannot hold the 16-byte header, and gets the same message as a
    // wrong magic. Losing the last byte leaves the table whole, but its entry then ends past the
    // file.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = std::byte{'X'}; }, "wrong magic"},
        {"version", [](auto& b) { b[4] = std::byte{9}; }, "unsupported version 9"},
        {"count", [](auto& b) { b[8] = std::byte{0xFF}; }, "entry count"},
        {"table size", [](auto& b) { b[14] = std::byte{0x7F}; }, "table is larger"},
        {"offset", [](auto& b) { b[34 + 7] = std::byte{0x10}; }, "outside the file"},
        {"short file", [](auto& b) { b.resize(10); }, "wrong magic"},
        {"cut payload", [](auto& b) { b.resize(b.size() - 1); }, "outside the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = good;
        c.damage(bytes);
        try {
            Engine::BundleFormat::Decode("data_X", bytes);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr("bundle 'data_X'"));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

TEST(ContentCatalog, GroupsContentIntoBundles) {
    Content content;
    auto catalog = Engine::ContentCatalog::Scan(content.ContentDir());
    std::vector<std::string> names;
    for (auto& b : catalog.Bundles()) names.push_back(b.Name);
    // The order is checked as well as the names. Other tests reach bundles by position, 1 for the
    // test records and 2 for the unit templates, so a new order moves them too.
    EXPECT_THAT(names, ElementsAre("data_OtherRecord", "data_TestRecord", "templates_units",
                                   "scenes_scene_home", "sprites_icons", "bytes_blobs"));
    auto& records = catalog.Bundles()[1].Entries;
    ASSERT_EQ(records.size(), 3u);
    // Rec10 is last because its number counts by value; plain text order would put it before Rec2.
    EXPECT_EQ(records[2].Address, "Rec10");
    EXPECT_EQ(records[2].Kind, "TestRecord");
    EXPECT_EQ(catalog.Bundles()[3].Entries[0].Address, "scene home");
    EXPECT_EQ(catalog.Bundles()[3].Entries[0].Kind, "Scene");
    EXPECT_THAT(catalog.Bundles()[4].Entries[0].SubAssets, ElementsAre("Sword", "Shield"));
}

TEST(ContentCatalog, NaturalOrderComparesNumbersByValue) {
    using C = Engine::ContentCatalog;
    EXPECT_TRUE(C::NaturalLess("Level2", "Level10"));
    EXPECT_FALSE(C::NaturalLess("Level10", "Level2"));
    EXPECT_TRUE(C::NaturalLess("Unit000", "Unit001"));
    EXPECT_TRUE(C::NaturalLess("Buff9", "BuffA"));
    // Both numbers have the value 1, so a tie-break has to decide. If neither came first, a sort
    // would take the two names as equal and their order could vary.
    EXPECT_NE(C::NaturalLess("a01", "a1"), C::NaturalLess("a1", "a01")) << "a total order";
}

TEST(ContentCatalog, RefusesMisplacedContentNamingTheFile) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    };
    // Two cases clash with the sample content: Rec1 is already a data record, and scene_home would
    // give the same bundle name as 'scene home'. The width 4294967296 is 2^32, which cut to 32
    // bits would be 0 and pass the range check.
    const Case cases[] = {
        {"data/Loose.json", "{}", "belong in a group folder"},
        {"templates/units/Unit002.txt", "", "does not take '.txt'"},
        {"templates/other/Rec1.json", "{}", "already used by"},
        {"sprites/icons/Broken.json", R"({"image": "IconsImage", "sprites": [{"name": "A"}]})",
         "needs 'x' as a whole number"},
        {"sprites/icons/Huge.json",
         R"({"image": "IconsImage", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 4294967296, "h": -1}]})",
         "needs 'w' as a whole number from 0 to 4096"},
        {"scenes/scene_home.json", "{}", "clashes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Content content;
        WriteFile(content.ContentDir() / c.file, c.text);
        try {
            Engine::ContentCatalog::Scan(content.ContentDir());
            ADD_FAILURE() << "accepted";
        } catch (const Engine::FormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::filesystem::path(c.file).filename().string()));
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
}

TEST(BundleBuilder, BadContentFailsBeforeAnythingIsWritten) {
    Content content;
    content.Pack();
    auto before = ReadFile(content.BundleDir() / "manifest.json");
    auto recordsBefore = ReadFile(content.BundleDir() / "data_TestRecord.bundle");
    // This record is changed but still valid, and its bundle comes before the templates. A builder
    // that wrote bundles as it went would replace data_TestRecord before meeting the broken
    // template, and the last comparison would show it.
    WriteFile(content.ContentDir() / "data/TestRecord/Rec1.json", R"({"id": 5})");
    WriteFile(content.ContentDir() / "templates/units/Unit001.json", "{ not json");
    try {
        content.Pack();
        ADD_FAILURE() << "accepted";
    } catch (const Engine::FormatError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Unit001.json: is not valid JSON"));
    }
    EXPECT_EQ(ReadFile(content.BundleDir() / "manifest.json"), before);
    EXPECT_EQ(ReadFile(content.BundleDir() / "data_TestRecord.bundle"), recordsBefore);
}

TEST(BundleBuilder, ScramblesEveryByteAndDropsStaleBundles) {
    Content content;
    WriteFile(content.BundleDir() / "old_group.bundle", "stale");
    auto manifest = content.Pack(0x5C);
    EXPECT_FALSE(std::filesystem::exists(content.BundleDir() / "old_group.bundle"));
    auto& info = manifest.Bundles[1];
    auto stored = ReadFile(content.BundleDir() / info.FileName);
    EXPECT_EQ(stored.size(), info.Size);
    // The manifest's checksum is of the plain bytes, so the stored ones must not match it.
    // Applying the same key a second time undoes the XOR, and then they do.
    EXPECT_NE(Engine::Checksum::Crc32(stored), info.Crc32);
    Engine::BundleCipher::Apply(stored, 0x5C);
    EXPECT_EQ(Engine::Checksum::Crc32(stored), info.Crc32);
    EXPECT_EQ(Engine::BundleFormat::Decode(info.Name, stored).Entries.size(), 3u);

    auto reread = Engine::BundleManifest::Load(content.BundleDir() / "manifest.json");
    EXPECT_EQ(reread.PackageName, "DefaultPackage");
    ASSERT_EQ(reread.Bundles.size(), manifest.Bundles.size());
    EXPECT_EQ(reread.Bundles[1].Crc32, info.Crc32);
    EXPECT_THAT(reread.Bundles[1].Addresses, ElementsAre("Rec1", "Rec2", "Rec10"));
}

TEST(BundleBuilder, PacksJsonWithoutItsLayoutButEveryCharacterOfItsStrings) {
    Content content;
    WriteFile(content.ContentDir() / "templates/units/Unit001.json",
              "{\n  \"name\" : \"two  words\\\" and\\\\\",\t\"n\": [1, 2.5 ,\r\n {}]}\n");
    // XOR with key 0 changes nothing, so the stored file can be decoded without unscrambling it
    // first.
    auto manifest = content.Pack(0);
    auto& info = manifest.Bundles[2];
    ASSERT_EQ(info.Name, "templates_units");
    auto stored = ReadFile(content.BundleDir() / info.FileName);
    auto table = Engine::BundleFormat::Decode(info.Name, stored);
    const auto& entry = table.Entries[1];
    const auto* first = reinterpret_cast<const char*>(stored.data()) + table.PayloadStart + entry.Offset;
    // White space between tokens goes, but the two spaces inside the string stay. The escaped
    // quote must not end the string, and the escaped backslash at its end must not hide the
    // closing quote.
    EXPECT_EQ(std::string(first, entry.Size), R"({"name":"two  words\" and\\","n":[1,2.5,{}]})");
}

TEST(BundleManifest, RefusesFileNamesOutsideTheBundleFolder) {
    for (const char* file : {"../secret", "sub/x.bundle", ""}) {
        SCOPED_TRACE(file);
        std::string json =
            std::string(R"({"version": 1, "package": "P", "bundles": [{"name": "b", "file": ")") + file +
            R"(", "size": 1, "crc32": 0, "addresses": []}]})";
        EXPECT_THROW(Engine::BundleManifest::Parse(json), Engine::FormatError);
    }
}

// Numbers that do not fit their field are format errors, never a silent conversion.
TEST(BundleManifest, RefusesNumbersOutOfRange) {
    auto manifest = [](const std::string& version, const std::string& size, const std::string& crc) {
        return R"({"version": )" + version +
               R"(, "package": "P", "bundles": [{"name": "b", "file": "b.bundle", )" + R"("size": )" + size +
               R"(, "crc32": )" + crc + R"(, "addresses": []}]})";
    };
    // Each row spoils one field and keeps the other two valid. In 32 bits 4294967297 would wrap to
    // 1, the accepted version, and 4294967296 to a checksum of 0. The size 1.0 is refused though
    // its value is whole.
    const std::string bad[][3] = {
        {"1e300", "1", "0"}, {"1.5", "1", "0"},   {"\"1\"", "1", "0"}, {"4294967297", "1", "0"},
        {"1", "1e300", "0"}, {"1", "-1", "0"},    {"1", "1.0", "0"},   {"1", "1", "4294967296"},
        {"1", "1", "-1"},    {"1", "1", "1e300"}, {"1", "1", "null"},
    };
    for (auto& [version, size, crc] : bad) {
        SCOPED_TRACE(version + " " + size + " " + crc);
        EXPECT_THROW(Engine::BundleManifest::Parse(manifest(version, size, crc)), Engine::FormatError);
    }
    // The largest values that fit, 2^64 - 1 and 2^32 - 1. Read through a double, the size would be
    // rounded up to 2^64.
    auto edge = Engine::BundleManifest::Parse(manifest("1", "18446744073709551615", "4294967295"));
    EXPECT_EQ(edge.Bundles[0].Size, 18446744073709551615u);
    EXPECT_EQ(edge.Bundles[0].Crc32, 4294967295u);
}

}  // namespace
