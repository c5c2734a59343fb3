#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/packer/ContentValidator.h"

namespace fs = std::filesystem;

namespace {

// The smallest content that passes: every kind at its load address, each reference resolving.
const std::map<std::string, std::string> ValidFiles = {
    {"LevelData/Level0.json",
     R"({"id":0,"levelNodes":[{"nodeType":"Enemy","nodeIds":[1]},{"nodeType":"RandomEvent","nodeIds":[1]}]})"},
    {"ProfessionUpgradeConfig/ProfessionUpgradeConfig1.json",
     R"({"id":1,"roleProperties":[{"propertyEnum":"Hp","value":10}],"rolePropertiesCost":[{"propertyEnum":"Hp","value":30}],
        "playerProperties":[{"playerProperty":"Copper","value":5}],"playerPropertiesCost":[{"playerProperty":"Copper","value":25}]})"},
    {"ProfessionConfig/Profession1.json",
     R"({"id":1,"modelKey":"Unit003","propertyConfigs":[{"propertyEnum":"Hp","value":100}],
        "beans":[{"playerProperty":"Copper","value":10}]})"},
    {"EnemyConfig/Enemy1.json",
     R"({"id":1,"propertyConfigs":[{"propertyEnum":"Hp","value":40}],"skillConfigs":[{"skillId":1}]})"},
    {"SkillData/Skill1.json",
     R"({"id":1,"skillType":"Battle","eSkillTrigger":"BuffWork","needBuffId":1,
        "effectList":[{"skillValueTarget":"Buff","buffId":1,"value":1}]})"},
    {"BuffConfig/Buff1.json", R"({"id":1,"buffName":"中毒","stackableEffect":true})"},
    {"RandomEventData/Event1.json",
     R"({"eventId":1,"selectsData":[
        {"costList":[{"dependType":"Value","valueDepend":30,"targetType":"Player","targetPlayer":"Copper"}]},
        {"costList":[]}]})"},
};

class ContentValidatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(TEST_BINARY_DIR) / "content_validator_fixture" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        for (auto& [file, text] : ValidFiles) Write(file, text);
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& file, const std::string& text) {
        fs::path path = root / "data" / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::vector<std::string> Validate() {
        std::vector<std::string> errors;
        const bool passed = ValidateContent(root, errors);
        EXPECT_EQ(passed, errors.empty());
        return errors;
    }

    fs::path root;
};

std::string joined(const std::vector<std::string>& errors) {
    std::string all;
    for (auto& e : errors) all += e + "\n";
    return all;
}

}  // namespace

TEST_F(ContentValidatorTest, MinimalContentPasses) {
    EXPECT_EQ(joined(Validate()), "");
}

TEST_F(ContentValidatorTest, CostsPaidFromTheValueItselfCountAsAlwaysPayable) {
    Write("RandomEventData/Event1.json", R"({"eventId":1,"selectsData":[
        {"costList":[{"dependType":"Player","playerDepend":{"playerProperty":"Copper","value":50},
                      "targetType":"Player","targetPlayer":"Copper"},
                     {"dependType":"Role","rolePropertyDepend":"Hp","roleTypeEnumDepend":"Current","percent":100,
                      "targetType":"Role","targetRole":"Hp","targetRoleType":"Current"}]}]})");
    EXPECT_EQ(joined(Validate()), "");
}

struct BrokenCase {
    const char* Name;
    const char* File;  // below data/; an empty text removes the file
    const char* Text;
    const char* Expected;  // a substring of one reported error
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.Name;
}

class ContentValidatorBrokenTest : public ContentValidatorTest,
                                   public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ContentValidatorBrokenTest, ReportsFileAndField) {
    const BrokenCase& c = GetParam();
    if (std::string(c.Text).empty())
        fs::remove(root / "data" / c.File);
    else
        Write(c.File, c.Text);
    auto errors = Validate();
    EXPECT_NE(joined(errors).find(c.Expected), std::string::npos) << "expected '" << c.Expected << "' in:\n"
                                                                  << joined(errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentValidatorBrokenTest,
    ::testing::Values(
        BrokenCase{"UnparsableJson", "SkillData/Skill1.json", R"({"id": 1,)",
                   "data/SkillData/Skill1.json: [json.exception.parse_error"},
        BrokenCase{"MistypedMember", "BuffConfig/Buff1.json", R"({"id": "one"})",
                   "data/BuffConfig/Buff1.json: "},
        BrokenCase{"DuplicateId", "BuffConfig/Buff2.json", R"({"id":1})",
                   "data/BuffConfig/Buff2.json: id: 1 is already the id of data/BuffConfig/Buff1.json"},
        BrokenCase{"DuplicateEventId", "RandomEventData/Event2.json", R"({"eventId":1,"selectsData":[{}]})",
                   "data/RandomEventData/Event2.json: eventId: 1 is already"},
        BrokenCase{"SkillIdGap", "SkillData/Skill3.json", R"({"id":3,"skillType":"PlayerProperty"})",
                   "data/SkillData: id: no skill has id 2"},
        BrokenCase{"LevelNamesMissingEnemy", "LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"RandomEnemy","nodeIds":[1,2]}]})",
                   "data/LevelData/Level0.json: levelNodes[0].nodeIds: no EnemyConfig has id 2"},
        BrokenCase{"LevelNamesMissingEvent", "LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"Event","nodeIds":[7]}]})",
                   "data/LevelData/Level0.json: levelNodes[0].nodeIds: no RandomEventData has eventId 7"},
        BrokenCase{"LevelNodeWithoutIds", "LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"Enemy"}]})", "levelNodes[0].nodeIds: empty"},
        BrokenCase{"EnemySkillMissing", "EnemyConfig/Enemy1.json",
                   R"({"id":1,"skillConfigs":[{"skillId":1},{"skillId":4}]})",
                   "data/EnemyConfig/Enemy1.json: skillConfigs[1].skillId: no SkillData has id 4"},
        BrokenCase{"EffectBuffMissing", "SkillData/Skill1.json",
                   R"({"id":1,"effectList":[{"skillValueTarget":"Buff","buffId":3,"value":1}]})",
                   "data/SkillData/Skill1.json: effectList[0].buffId: no BuffConfig has id 3"},
        BrokenCase{"NeededBuffMissing", "SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"BuffWork","needBuffId":2})",
                   "data/SkillData/Skill1.json: needBuffId: no BuffConfig has id 2"},
        BrokenCase{"ModelKeyTooShort", "ProfessionConfig/Profession1.json", R"({"id":1,"modelKey":"Unit16"})",
                   "data/ProfessionConfig/Profession1.json: modelKey: \"Unit16\""},
        BrokenCase{"ModelKeyOutOfRange", "ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit016"})", "modelKey: \"Unit016\""},
        BrokenCase{"ModelKeyZero", "ProfessionConfig/Profession1.json", R"({"id":1,"modelKey":"Unit000"})",
                   "modelKey: \"Unit000\""},
        BrokenCase{"ModelKeyNotDigits", "ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit0a3"})", "modelKey: \"Unit0a3\""},
        BrokenCase{"ProfessionWithoutUpgradeTable", "ProfessionConfig/Profession2.json",
                   R"({"id":2,"modelKey":"Unit005"})",
                   "data/ProfessionConfig/Profession2.json: id: no ProfessionUpgradeConfig has id 2"},
        BrokenCase{"UpgradeTableMissesAProperty", "ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit003","propertyConfigs":[{"propertyEnum":"Atk","value":10}]})",
                   "ProfessionUpgradeConfig1.json: roleProperties: no entry for Atk"},
        BrokenCase{
            "UpgradeTableListsAPropertyTwice", "ProfessionUpgradeConfig/ProfessionUpgradeConfig1.json",
            R"({"id":1,"playerPropertiesCost":[{"playerProperty":"Copper","value":25},{"playerProperty":"Copper","value":30}]})",
            "ProfessionUpgradeConfig1.json: playerPropertiesCost[1]: Copper is already listed at index 0"},
        BrokenCase{"EventWithoutAffordableChoice", "RandomEventData/Event1.json",
                   R"({"eventId":1,"selectsData":[
                      {"costList":[{"dependType":"Value","valueDepend":30,"targetType":"Player","targetPlayer":"Copper"}]},
                      {"costList":[{"dependType":"Player","playerDepend":{"playerProperty":"Copper","value":150},
                                    "targetType":"Player","targetPlayer":"Copper"}]},
                      {"costList":[{"dependType":"Role","rolePropertyDepend":"Hp","percent":50,
                                    "targetType":"Role","targetRole":"Atk"}]}]})",
                   "data/RandomEventData/Event1.json: selectsData: no choice can always be taken"},
        BrokenCase{"BuffWorkSkillNamesABuff", "SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"BuffWork","needBuffId":1,
                      "describe":"中毒生效时回复生命"})",
                   "data/SkillData/Skill1.json: describe: names the buff 中毒"},
        BrokenCase{
            "SkillGrantsABuffThatDoesNotStack", "BuffConfig/Buff1.json",
            R"({"id":1,"buffName":"中毒","stackableEffect":false})",
            "data/SkillData/Skill1.json: effectList[0].buffId: grants data/BuffConfig/Buff1.json, which "
            "does not stack"},
        BrokenCase{"EventChoiceWithADefeatList", "RandomEventData/Event1.json",
                   R"({"eventId":1,"selectsData":[{"random":50,"defeatInfo":"毒箭!",
                      "defeatList":[{"dependType":"Value","valueDepend":5,"targetType":"Role","targetRole":"Hp"}]}]})",
                   "data/RandomEventData/Event1.json: selectsData[0].defeatList: never applied"},
        BrokenCase{"LoadAddressMissing", "LevelData/Level0.json", "",
                   "data/LevelData/Level0.json: file: missing"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.Name); });

TEST(ShippedContent, PassesTheValidator) {
    std::vector<std::string> errors;
    EXPECT_TRUE(ValidateContent(fs::path(TEST_SOURCE_DIR) / "content", errors)) << joined(errors);
}
