/*
 * Checks how records, enumerations, maps, lists and shared pointers are turned into JSON text and
 * read back. The test types register their enumeration names and members through macros, and the
 * conversions build on those. Writing has one fixed form, while reading is more lenient: it takes
 * enumerations by name or number, skips unknown members and keeps defaults for absent ones.
 * Malformed text and numbers that do not fit must raise a format error instead of giving a changed
 * value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace StorageJsonTestTypes {

// A field of this type is written as its number, a map key as its name.
enum class TestProperty { Hp = 1, Atk = 2, Def = 3 };

}  // namespace StorageJsonTestTypes

// Names must be visible wherever the enumeration is converted, as in the game's enum headers.
ENGINE_ENUM_NAMES(StorageJsonTestTypes::TestProperty, {Hp, "Hp"}, {Atk, "Atk"}, {Def, "Def"})

namespace StorageJsonTestTypes {

struct TestChild {
    int Level = 0;
};
QUENDA_JSON_DECLARE(TestChild)

struct TestRecord {
    // The defaults below differ from zero and empty where they can, so a kept default can be told
    // from a member that was reset.
    int Id = 7;
    std::string Name = "默认";
    TestProperty Kind = TestProperty::Hp;
    std::vector<int> Values{9};
    Quenda::Toolkit::OrderedMap<TestProperty, int> Props{{TestProperty::Def, 4}};
    std::shared_ptr<TestChild> Child;
};
QUENDA_JSON_DECLARE(TestRecord);

// Members are written in the order listed here, which for TestRecord matches the declaration order
// the test expects.
QUENDA_JSON_DEFINE(TestChild, Level)
QUENDA_JSON_DEFINE(TestRecord, Id, Name, Kind, Values, Props, Child);

}  // namespace StorageJsonTestTypes

namespace {

using namespace StorageJsonTestTypes;
using Quenda::Toolkit::OrderedMap;
using Quenda::Toolkit::StorageUtils::FromJsonText;
using Quenda::Toolkit::StorageUtils::ToJsonText;

TEST(StorageJsonTest, MapsAreCompactObjectsKeyedByNameOrDecimal) {
    OrderedMap<TestProperty, int> properties;
    properties[TestProperty::Hp] = 120;
    properties[TestProperty::Atk] = 15;
    EXPECT_EQ(ToJsonText(properties), R"({"Hp":120,"Atk":15})");
    EXPECT_EQ(FromJsonText<decltype(properties)>(ToJsonText(properties)), properties);

    OrderedMap<int, int> byNumber{{3, 2}};
    // JSON member names must be strings, so the integer key is written as quoted decimal text.
    EXPECT_EQ(ToJsonText(byNumber), R"({"3":2})");
    EXPECT_EQ(FromJsonText<decltype(byNumber)>(ToJsonText(byNumber)), byNumber);

    // Insertion order, not key order, decides the member order.
    OrderedMap<TestProperty, int> reversed{{TestProperty::Atk, 1}, {TestProperty::Hp, 2}};
    EXPECT_EQ(ToJsonText(reversed), R"({"Atk":1,"Hp":2})");
    // An enumeration key also reads from its integer.
    auto fromNumbers = FromJsonText<OrderedMap<TestProperty, int>>(R"({"2":1,"1":2})");
    // "2" reads as Atk and "1" as Hp, the same pairs as in reversed.
    EXPECT_EQ(fromNumbers, reversed);
}

TEST(StorageJsonTest, RecordIsWrittenInDeclarationOrder) {
    TestRecord record;
    record.Id = 1;
    record.Name = "勇者";
    record.Kind = TestProperty::Atk;
    record.Values = {1, 2};
    record.Props = {{TestProperty::Hp, 3}};
    // Atk is written as 2 in Kind, while Hp appears by name as a key in Props. An empty pointer is
    // written as null rather than left out.
    EXPECT_EQ(ToJsonText(record),
              R"({"Id":1,"Name":"勇者","Kind":2,"Values":[1,2],"Props":{"Hp":3},"Child":null})");

    // The second pass sets the child, so the round trip covers a pointer that holds an object.
    record.Child = std::make_shared<TestChild>(TestChild{5});
    auto back = FromJsonText<TestRecord>(ToJsonText(record));
    EXPECT_EQ(back.Id, 1);
    EXPECT_EQ(back.Name, "勇者");
    EXPECT_EQ(back.Kind, TestProperty::Atk);
    EXPECT_EQ(back.Values, (std::vector<int>{1, 2}));
    EXPECT_EQ(back.Props, record.Props);
    // Stops the test here if the child is missing, since the next line dereferences it.
    ASSERT_TRUE(back.Child);
    EXPECT_EQ(back.Child->Level, 5);
}

TEST(StorageJsonTest, ReaderAcceptsNamesSkipsUnknownAndKeepsDefaults) {
    auto byNumber = FromJsonText<TestRecord>(R"({"Kind":2})");
    auto byName = FromJsonText<TestRecord>(R"({"Kind":"Atk"})");
    EXPECT_EQ(byNumber.Kind, TestProperty::Atk);
    EXPECT_EQ(byName.Kind, TestProperty::Atk);

    // Extra comes before Id and holds nested arrays and objects, so the reader must skip it
    // exactly to its end for Id to be read.
    auto sparse = FromJsonText<TestRecord>(R"({"Extra":{"a":[1,{"b":null}]},"Id":3,"Other":"x"})");
    EXPECT_EQ(sparse.Id, 3);
    EXPECT_EQ(sparse.Name, "默认");
    EXPECT_EQ(sparse.Kind, TestProperty::Hp);
    EXPECT_EQ(sparse.Values, std::vector<int>{9});
    EXPECT_EQ(sparse.Props, (OrderedMap<TestProperty, int>{{TestProperty::Def, 4}}));
    EXPECT_FALSE(sparse.Child);

    // A present collection replaces the default one rather than adding to it.
    auto replaced = FromJsonText<TestRecord>(R"({"Values":[1],"Props":{"Hp":1}})");
    // The default 9 is gone rather than followed by 1, and below the default Def entry is gone
    // too.
    EXPECT_EQ(replaced.Values, std::vector<int>{1});
    EXPECT_EQ(replaced.Props, (OrderedMap<TestProperty, int>{{TestProperty::Hp, 1}}));
}

TEST(StorageJsonTest, UnreadableTextRaisesFormatError) {
    // Each text has one defect. The large numbers would look valid if they wrapped to 32 bits:
    // 4294967297 is 2^32 + 1 and would become 1, and 4294967298 would become 2, a valid Kind.
    const std::vector<std::string> bad = {
        R"({"Id":)",             // cut short
        R"({"Id":1} trailing)",  // text after the value
        R"({"Id":"one"})",       // type mismatch
        R"([1])",                // not an object
        R"({"Kind":"Mp"})",      // no such member name
        R"({"Kind":[2]})",
        R"({"Props":{"Mp":1}})",  // no such key name
        R"({"Child":{"Level":"x"}})",
        // Whole numbers that do not fit 32 bits, fractions and booleans never wrap or truncate.
        R"({"Id":2147483648})",
        R"({"Id":4294967297})",
        R"({"Id":-2147483649})",
        R"({"Id":1.5})",
        R"({"Id":1e20})",
        R"({"Id":true})",
        R"({"Values":[1,4294967297]})",
        R"({"Props":{"Hp":2147483648}})",
        R"({"Kind":4294967298})",
        R"({"Child":{"Level":-9223372036854775809}})",
    };
    for (const std::string& text : bad)
        EXPECT_THROW(FromJsonText<TestRecord>(text), Engine::FormatError) << text;
    // The whole key must be a number: stopping at the first non-digit would accept "3x" as 3. The
    // extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((FromJsonText<OrderedMap<int, int>>(R"({"3x":2})")), Engine::FormatError);
    EXPECT_THROW((FromJsonText<OrderedMap<int, int>>(R"({"99999999999":2})")), Engine::FormatError);
    // The range rule also holds for a list at the top level: 2147483648 is one above the largest
    // 32-bit integer.
    EXPECT_THROW((FromJsonText<std::vector<int>>("[2147483648]")), Engine::FormatError);
    EXPECT_EQ(FromJsonText<TestRecord>(R"({"Id":-2147483648})").Id, -2147483648) << "the edges fit";
    EXPECT_EQ(FromJsonText<TestRecord>(R"({"Id":2147483647})").Id, 2147483647);
}

}  // namespace
