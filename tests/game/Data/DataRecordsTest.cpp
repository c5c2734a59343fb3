/*
 * Checks the game's data records on their own, without starting a game: their defaults, their
 * lookups, and the way between record and JSON text. The sample builders fill records that
 * expectRoundTrip writes out and reads back. Further tests pin the exact text, then feed
 * handwritten text to DataAssetKinds::Parse, which takes the asset's address so that errors can
 * name it. The last test takes the path through AssetKindRegistry, which picks the record type by
 * its kind name and hands back the parsed record inside a DataAsset. Bad input is expected to
 * surface as Engine::FormatError on both of these paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/DataAssetKinds.h"
#include "Runtime/Data/EnemyConfig.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/Profession/ProfessionConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeData.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/Data/Skills/RandomSkillData.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "engine/assets/AssetKindRegistry.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "toolkit/StorageUtils/JsonConvention.h"

using namespace Runtime::Data;
using Quenda::Toolkit::StorageUtils::FromJsonText;
using Quenda::Toolkit::StorageUtils::ToJsonText;

// These values matter beyond new records: a member missing from a data file keeps its default, so
// changing one here changes what such files load as.
TEST(DataRecords, CreationDefaults) {
    Skills::SkillData skill;
    EXPECT_EQ(skill.priority, 5);
    EXPECT_TRUE(skill.playerPropertyBeans.empty());
    EXPECT_TRUE(skill.propertyDatas.empty());
    EXPECT_TRUE(skill.effectList.empty());
    EXPECT_EQ(RoleProperty::AddValue{}.initLayer, 1);
    EXPECT_EQ(Skills::RandomSkillData{}.config.initLayer, 1);
    EXPECT_EQ(RandomEvent::RandomEventSelectData{}.random, 100);
    EXPECT_TRUE(EnemyConfig{}.skillConfigs.empty());
    Profession::ProfessionUpgradeData upgrades;
    EXPECT_TRUE(upgrades.RoleAdditionalDic.Empty());
    EXPECT_TRUE(upgrades.PlayerAdditionalDic.Empty());
}

// With no member at 0, a value-initialised RolePropertyEnum matches none of the named properties.
TEST(DataRecords, RolePropertyEnumHasNoZeroAndIteratesInOrder) {
    std::vector<std::string> names;
    for (auto& [member, name] : Engine::EnumMembers<RolePropertyEnum>()) {
        EXPECT_NE(static_cast<int>(member), 0);
        names.emplace_back(name);
    }
    // Comparing whole vectors pins the order and the count, so adding, renaming or moving a member
    // fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"Hp", "Atk", "CriticalStrikeRate", "CriticalStrikeDamage",
                                               "HpRecover"}));
}

// A lookup has three outcomes: a pointer to the only match, null when nothing matches, and
// InvalidOperationError when more than one entry has the key.
TEST(DataRecords, UpgradeLookupsFindTheSingleEntryOrNone) {
    Profession::ProfessionUpgradeConfig config;
    config.roleProperties = {{RolePropertyEnum::Hp, 10}, {RolePropertyEnum::Atk, 1}};
    config.rolePropertiesCost = {{RolePropertyEnum::Hp, 30}};
    config.playerProperties = {{PlayerPropertyEnum::Copper, 5}};
    config.playerPropertiesCost = {{PlayerPropertyEnum::Copper, 25}};

    // ASSERT ends the test on null, so the dereference below is not reached with a null pointer.
    ASSERT_NE(config.GetProperty(RolePropertyEnum::Atk), nullptr);
    EXPECT_EQ(config.GetProperty(RolePropertyEnum::Atk)->value, 1);
    EXPECT_EQ(config.GetPropertyCost(RolePropertyEnum::Hp)->value, 30);
    EXPECT_EQ(config.GetPlayerProperty(PlayerPropertyEnum::Copper)->value, 5);
    // Atk is in roleProperties but not in rolePropertiesCost, so null here shows that the cost
    // lookup reads only its own list.
    EXPECT_EQ(config.GetPropertyCost(RolePropertyEnum::Atk), nullptr);
    EXPECT_EQ(config.GetPlayerPropertyCost(PlayerPropertyEnum::CopperAdd), nullptr);

    // CopperAdd has no cost yet, so it takes two pushes to make a duplicate. The entries differ in
    // value (40 and 45), which shows that the key alone decides.
    config.playerPropertiesCost.push_back({PlayerPropertyEnum::CopperAdd, 40});
    config.playerPropertiesCost.push_back({PlayerPropertyEnum::CopperAdd, 45});
    EXPECT_THROW(config.GetPlayerPropertyCost(PlayerPropertyEnum::CopperAdd), Engine::InvalidOperationError);
    // Hp is already in the list with 10, so a single push makes the duplicate. The same holds for
    // the two lists changed below.
    config.roleProperties.push_back({RolePropertyEnum::Hp, 12});
    EXPECT_THROW(config.GetProperty(RolePropertyEnum::Hp), Engine::InvalidOperationError);
    config.rolePropertiesCost.push_back({RolePropertyEnum::Hp, 31});
    EXPECT_THROW(config.GetPropertyCost(RolePropertyEnum::Hp), Engine::InvalidOperationError);
    config.playerProperties.push_back({PlayerPropertyEnum::Copper, 6});
    EXPECT_THROW(config.GetPlayerProperty(PlayerPropertyEnum::Copper), Engine::InvalidOperationError);
}

namespace {

// Records with a value in every field, so a member left out of the JSON list shows as a difference.
LevelData sampleLevel() {
    return {2, 130, 1, {{LevelNodeType::RandomEnemy, {3, 4}}, {LevelNodeType::Event, {1}}}};
}

EnemyConfig sampleEnemy() {
    EnemyConfig e;
    e.enemyName = "野狼";
    e.info = "成群出没";
    e.id = 7;
    RoleProperty::PropertyEnemyData hp;
    hp.propertyEnum = RolePropertyEnum::Hp;
    hp.value = 40;
    hp.config = {2, 3, 5};
    e.propertyConfigs = {hp};
    e.skillConfigs = {{12, {1, 4, 1}}};
    return e;
}

Skills::SkillData sampleSkill() {
    Skills::SkillData s;
    s.id = 3;
    s.preId = 1;
    s.rarity = Skills::SkillRarity::Red;
    // 9 differs from the default of 5. With 5 here, a priority lost on the way through JSON would
    // come back unnoticed.
    s.priority = 9;
    s.skillName = "烈焰斩";
    s.describe = "probability造成(value1)%";
    s.skillType = Skills::SkillType::Battle;
    s.eSkillTrigger = Skills::ESkillTrigger::BuffWork;
    s.probability = 35;
    s.effectList = {{Skills::SkillValueTarget::Buff, Skills::Target::Other,
                     Skills::SkillValueType::ValuePercent, 2, -80}};
    s.needBuffId = 4;
    s.playerPropertyBeans = {{PlayerPropertyEnum::SkillShow, 1}};
    s.propertyDatas = {{RolePropertyEnum::HpRecover, 2}};
    return s;
}

// The values are matched to members by position, so a member inserted or moved in BuffConfig
// shifts the ones after it and this list has to follow.
Buffs::BuffConfig sampleBuff() {
    return {6,
            "铁壁",
            "吸收伤害",
            Buffs::BuffType::Buff,
            Buffs::BuffReduceStyle::Halve,
            Buffs::BuffStep::PreInjured,
            Buffs::BuffEffect::Replace,
            true,
            10};
}

Profession::ProfessionConfig sampleProfession() {
    return {2,
            "刺客",
            "暴击",
            "Unit007",
            {{RolePropertyEnum::CriticalStrikeRate, 30}},
            {{PlayerPropertyEnum::AtkAdd, 3}}};
}

Profession::ProfessionUpgradeConfig sampleUpgrade() {
    return {2,
            {{RolePropertyEnum::Hp, 8}},
            {{RolePropertyEnum::Hp, 35}},
            {{PlayerPropertyEnum::HpAdd, 2}},
            {{PlayerPropertyEnum::HpAdd, 45}}};
}

Profession::ProfessionUpgradeData sampleUpgradeData() {
    Profession::ProfessionUpgradeData d;
    d.id = 3;
    d.RoleAdditionalDic[RolePropertyEnum::Atk] = 2;
    // A zero is stored on purpose: an entry with value 0 must survive as an entry and not turn
    // into an absent key.
    d.RoleAdditionalDic[RolePropertyEnum::Hp] = 0;
    d.PlayerAdditionalDic[PlayerPropertyEnum::Copper] = 1;
    return d;
}

RandomEvent::RandomEventData sampleEvent() {
    RandomEvent::EventData entry{RandomEvent::EventTypeEnum::Player,
                                 {PlayerPropertyEnum::Copper, 50},
                                 RolePropertyEnum::Atk,
                                 RoleTypeEnum::Origin,
                                 20,
                                 7,
                                 RandomEvent::EventTypeEnum::Role,
                                 PlayerPropertyEnum::HpAdd,
                                 RolePropertyEnum::CriticalStrikeDamage,
                                 RoleTypeEnum::Origin};
    // The middle list holds two entries and its neighbours one, so the lists are not all alike.
    RandomEvent::RandomEventSelectData choice{60, "打开宝箱", "赢", "输", {entry}, {entry, entry}, {entry}};
    return {4, "宝箱", "路边的宝箱", {choice}};
}

// Compares records, not text, so T needs an operator==. A mistake made alike in writing and
// reading, such as a misspelt member name, passes here; the exact-text test below covers that for
// two of the records. The text is streamed so that a failure shows the JSON.
template <class T>
void expectRoundTrip(const T& record) {
    std::string text = ToJsonText(record);
    EXPECT_EQ(FromJsonText<T>(text), record) << text;
}

}  // namespace

TEST(DataRecords, EveryRecordRoundTripsThroughJson) {
    expectRoundTrip(sampleLevel());
    expectRoundTrip(sampleEnemy());
    expectRoundTrip(sampleSkill());
    expectRoundTrip(sampleBuff());
    expectRoundTrip(sampleProfession());
    expectRoundTrip(sampleUpgrade());
    expectRoundTrip(sampleUpgradeData());
    expectRoundTrip(sampleEvent());
    expectRoundTrip(Skills::RandomSkillData{{1, 2}, {3, 4, 5}});
}

TEST(DataRecords, JsonMembersKeepDeclarationOrderAndMapsUseMemberNames) {
    // Enum map keys are written as member names. Atk comes before Hp although the enum lists Hp
    // first, so the map is not written in enum order.
    EXPECT_EQ(ToJsonText(sampleUpgradeData()),
              R"({"id":3,"RoleAdditionalDic":{"Atk":2,"Hp":0},"PlayerAdditionalDic":{"Copper":1}})");
    // An enum held as a value is written as its number, unlike a map key: RandomEnemy becomes 2
    // and Event becomes 1. The four coin members, which sampleLevel does not set, are still
    // written, as 0.
    EXPECT_EQ(ToJsonText(sampleLevel()),
              R"({"id":2,"difficultyCorrectionProperty":130,"difficultyCorrectionSkill":1,)"
              R"("levelNodes":[{"nodeType":2,"nodeIds":[3,4]},{"nodeType":1,"nodeIds":[1]}],)"
              R"("coinBase":0,"coinPerLayer":0,"lossCoinPercent":0,"videoCoin":0})");
}

TEST(DataRecords, DataFileWithEnumNamesAndMissingMembersLoads) {
    // Enum values are read from names and from numbers alike: skillValueType 1 becomes AtkPercent.
    // The unknown member is ignored and does not raise an error.
    auto skill = DataAssetKinds::Parse<Skills::SkillData>("Skill9", R"({
        "id": 9, "rarity": "Yellow", "skillType": "Battle", "eSkillTrigger": "AftAtk", "probability": 30,
        "effectList": [{"skillValueTarget": "Hp", "target": "Other", "skillValueType": 1, "value": -50}],
        "unknownMember": true })");
    EXPECT_EQ(skill.rarity, Skills::SkillRarity::Yellow);
    EXPECT_EQ(skill.eSkillTrigger, Skills::ESkillTrigger::AftAtk);
    ASSERT_EQ(skill.effectList.size(), 1u);
    EXPECT_EQ(skill.effectList[0].target, Skills::Target::Other);
    EXPECT_EQ(skill.effectList[0].skillValueType, Skills::SkillValueType::AtkPercent);
    EXPECT_EQ(skill.priority, 5);  // missing members keep their defaults
}

TEST(DataRecords, ParseErrorNamesTheAddress) {
    // Three different failures, namely cut-off syntax, an unknown enum name and text in a number
    // field, must all arrive as FormatError. Another exception type is not caught here and fails
    // the test.
    for (const char* text : {R"({"id": 1,)", R"({"rarity": "Purple"})", R"({"id": "one"})"}) {
        try {
            DataAssetKinds::Parse<Skills::SkillData>("Skill4", text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const Engine::FormatError& e) {
            // rfind with position 0 can only match at the very start, so this tests for a prefix
            // without searching the whole message.
            EXPECT_EQ(std::string(e.what()).rfind("Skill4: ", 0), 0u) << e.what();
        }
    }
}

// A number that does not fit its field is a format error naming the field's path, never a
// silent truncation, wrap or undefined conversion.
TEST(DataRecords, NumbersOutOfTheirFieldsRangeAreRefusedNamingThePath) {
    // The integers sit just past what 32 bits hold: 4294967297 is 2^32 + 1 and would wrap to 1,
    // 4294967296 would wrap to 0, and -2147483649 is one below the minimum. 1e20 is whole but
    // exceeds even 64 bits, and is reported as not whole. For 1e300 only the path is pinned, not
    // the wording.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"id": 1.5})", "id: 1.5 is not a whole number"},
        {R"({"id": 1e20})", "id: 1e+20 is not a whole number"},
        {R"({"id": 4294967297})", "id: 4294967297 is out of range"},
        {R"({"id": -2147483649})", "id: -2147483649 is out of range"},
        {R"({"id": true})", "id: true is not a whole number"},
        {R"({"levelNodes": [{"nodeIds": [1, 2.5]}]})", "levelNodes[0].nodeIds[1]: 2.5 is not a whole number"},
        {R"({"levelNodes": [{}, {"nodeType": 1e300}]})", "levelNodes[1].nodeType: "},
        {R"({"levelNodes": [{"nodeType": 4294967296}]})",
         "levelNodes[0].nodeType: 4294967296 is out of range"},
        {R"({"levelNodes": {"nodeIds": []}})", "levelNodes: Cannot read a JSON object as a list"},
    };
    for (auto& [text, expected] : cases) {
        try {
            DataAssetKinds::Parse<LevelData>("Level7", text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const Engine::FormatError& e) {
            // The expected text is searched for anywhere in the message, because the address comes
            // first.
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    // The smallest and largest 32-bit values must still load, so the range check may not be off by
    // one at either end.
    auto edge = DataAssetKinds::Parse<LevelData>(
        "Level7", R"({"id": -2147483648, "difficultyCorrectionProperty": 2147483647})");
    EXPECT_EQ(edge.id, -2147483648);
    EXPECT_EQ(edge.difficultyCorrectionProperty, 2147483647);
    // 1e300 is a valid double, so the text itself parses; it is the field that must refuse it.
    EXPECT_THROW(DataAssetKinds::Parse<Buffs::BuffConfig>("Buff1", R"({"id": 1, "effectValue": 1e300})"),
                 Engine::FormatError);
}

TEST(DataRecords, RecordKindsLoadAsDataAssets) {
    // Kinds are looked up by these strings, so renaming one breaks the lookup even where the
    // record type stays the same.
    for (const char* kind : {"LevelData", "ProfessionUpgradeConfig", "ProfessionConfig", "EnemyConfig",
                             "SkillData", "BuffConfig", "RandomEventData"})
        EXPECT_TRUE(Engine::AssetKindRegistry::IsRegistered(kind)) << kind;

    std::string text = R"({"id": 3, "levelNodes": [{"nodeType": "RandomEvent", "nodeIds": [2, 5]}]})";
    // The span only views the characters of text, without a terminating zero, so the parser has to
    // go by the length.
    auto asset = Engine::AssetKindRegistry::Create("LevelData", "Level3", std::as_bytes(std::span(text)));
    // Create returns a general asset pointer. The cast gives null if the kind was registered with
    // another record type, and the ASSERT stops the test before level is used.
    auto level = std::dynamic_pointer_cast<Engine::DataAsset<LevelData>>(asset);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "Level3");
    EXPECT_EQ(level->Value.id, 3);
    EXPECT_EQ(level->Value.levelNodes.at(0).nodeType, LevelNodeType::RandomEvent);

    std::string broken = "{\"id\": ";
    // Truncated text must give the same error type through the registry as through a direct Parse.
    EXPECT_THROW(Engine::AssetKindRegistry::Create("LevelData", "Level3", std::as_bytes(std::span(broken))),
                 Engine::FormatError);
}
