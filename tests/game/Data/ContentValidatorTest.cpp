/*
 * Runs ValidateContent on small content trees written to disk and checks the errors it reports.
 * The fixture first writes a tree that passes; a test then replaces, adds or removes files and
 * validates again, so an error can be traced to that change. Passing tests compare the joined
 * errors with an empty string, while the table of broken cases looks for one expected message
 * among them. The last test leaves the fixture aside and validates the real content directory.
 */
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
    {"data/LevelData/Level0.json",
     R"({"id":0,"levelNodes":[{"nodeType":"Enemy","nodeIds":[1]},{"nodeType":"RandomEvent","nodeIds":[1]}]})"},
    {"data/ProfessionUpgradeConfig/ProfessionUpgradeConfig1.json",
     R"({"id":1,"roleProperties":[{"propertyEnum":"Hp","value":10}],"rolePropertiesCost":[{"propertyEnum":"Hp","value":30}],
        "playerProperties":[{"playerProperty":"Copper","value":5}],"playerPropertiesCost":[{"playerProperty":"Copper","value":25}]})"},
    {"data/ProfessionConfig/Profession1.json",
     R"({"id":1,"modelKey":"Unit003","propertyConfigs":[{"propertyEnum":"Hp","value":100}],
        "beans":[{"playerProperty":"Copper","value":10}]})"},
    {"data/EnemyConfig/Enemy1.json",
     R"({"id":1,"propertyConfigs":[{"propertyEnum":"Hp","value":40}],"skillConfigs":[{"skillId":1}]})"},
    {"data/SkillData/Skill1.json",
     R"({"id":1,"skillType":"Battle","eSkillTrigger":"BuffWork","needBuffId":1,"describe":"probability获得(value1)层",
        "effectList":[{"skillValueTarget":"Buff","buffId":1,"value":1}]})"},
    {"data/BuffConfig/Buff1.json", R"({"id":1,"buffName":"中毒","stackableEffect":true})"},
    {"data/RandomEventData/Event1.json",
     R"({"eventId":1,"selectsData":[
        {"costList":[{"dependType":"Value","valueDepend":30,"targetType":"Player","targetPlayer":"Copper"}]},
        {"costList":[]}]})"},
    {"data/TierData/Tier1.json", R"({"id":1,"rule":"EnemyStrength","amount":10,"describe":"敌人更强","rewardPercent":120})"},
};

// Owns a temporary content tree for the length of one test. The tests reach it through Write and
// root, and Validate may be called more than once, since it reads the tree as it stands at that
// moment.
class ContentValidatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Giving each test its own directory keeps tests apart when they run in parallel
        // processes. A parameterized test's name contains a slash, as in
        // ReportsFileAndField/DuplicateId, so its tree is simply one level deeper. The suite's
        // name is not part of the path, so two tests on this fixture must not share a name.
        root = fs::path(TEST_BINARY_DIR) / "content_validator_fixture" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // TearDown does not run when a test crashes, so a leftover tree may still be here. Without
        // this, an extra file from that run, such as a second buff with the same id, would cause
        // errors the test did not ask for.
        fs::remove_all(root);
        // Writes the passing tree before the test body runs, so a later Write to one of these
        // paths replaces the valid file and a new path adds to the tree. Changing an entry of
        // ValidFiles changes the starting point of every fixture test here.
        for (auto& [file, text] : ValidFiles) Write(file, text);
        // Five role models, the hero's (Unit003) among them.
        for (const char* model : {"Unit000", "Unit001", "Unit002", "Unit003", "Unit004"})
            Write(std::string("templates/models/") + model + ".json",
                  std::string(R"({"name": ")") + model + "\"}");
    }
    // Removes only this test's own directory, the one named in SetUp, and not the shared
    // content_validator_fixture directory above it, which other tests may be using.
    void TearDown() override { fs::remove_all(root); }

    // The path is relative to the content root and uses forward slashes, as in
    // data/BuffConfig/Buff2.json. An existing file is overwritten from the start, not appended to.
    void Write(const std::string& file, const std::string& text) {
        fs::path path = root / file;
        // Opening a stream does not create missing directories. A case may be the first to write
        // to a place such as sounds/effects, which the valid tree does not have.
        fs::create_directories(path.parent_path());
        // The stream is a temporary, destroyed at the end of the statement, so the text is flushed
        // and the file closed before the next Validate reads it.
        std::ofstream(path) << text;
    }

    // Starts from an empty list on each call, so a test can validate, repair the tree and validate
    // again without seeing the earlier errors.
    std::vector<std::string> Validate() {
        std::vector<std::string> errors;
        const bool passed = ValidateContent(root, errors);
        // Holds the validator to one rule in every fixture test: it returns true exactly when it
        // reported nothing. The check is non-fatal, so the errors still reach the caller and its
        // own comparison.
        EXPECT_EQ(passed, errors.empty());
        return errors;
    }

    // The content root handed to ValidateContent. Messages name files below it, such as
    // data/BuffConfig/Buff1.json, so the expected texts do not depend on where the build directory
    // lies.
    fs::path root;
};

// Puts the list into one string, one error to a line. An empty list gives an empty string, so
// comparing with "" both tests for no errors and prints all of them when there are some.
std::string joined(const std::vector<std::string>& errors) {
    std::string all;
    for (auto& e : errors) all += e + "\n";
    return all;
}

}  // namespace

// The baseline for the broken cases: while this passes, an error in one of them comes from the
// file that case changed and not from the starting tree.
TEST_F(ContentValidatorTest, MinimalContentPasses) {
    EXPECT_EQ(joined(Validate()), "");
}

// The role manager keeps only the models' group loaded: a template elsewhere is no model.
TEST_F(ContentValidatorTest, AnEnemyNamesAModelOfTheModelsGroup) {
    // Unit005 is the first number after the fixture's five models, Unit000 to Unit004, so no
    // template answers to it yet. The entry keeps a positive Hp because an enemy without one is
    // reported as well.
    Write("data/EnemyConfig/Enemy1.json",
          R"({"id":1,"modelKey":"Unit005","propertyConfigs":[{"propertyEnum":"Hp","value":40}]})");
    // The same name in the items group. It must not satisfy the model key, so the error is
    // expected even though a template called Unit005 exists.
    Write("templates/items/Unit005.json", R"({"name": "Unit005"})");
    EXPECT_NE(joined(Validate()).find("Enemy1.json: modelKey: no model template \"Unit005\""),
              std::string::npos);
    // Takes the misplaced template away before the right one is written, so the two halves of the
    // test differ only in the directory that holds Unit005.
    fs::remove(root / "templates/items/Unit005.json");
    // Follows directly on Unit004, so the numbering has no gap; a Unit006 without a Unit005 would
    // be reported for that alone.
    Write("templates/models/Unit005.json", R"({"name": "Unit005"})");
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

// An enemy's own skill takes the next id and is named where its enemy is described.
TEST_F(ContentValidatorTest, AnEnemysOwnSkillThatItsEnemyNamesPasses) {
    // Id 2 continues the sequence after Skill1. The text keeps the rules for its kind of skill:
    // (value1) states the single effect's amount, and 一半 is the word a HalfHp skill must contain.
    // Its probability is 100, so no chance has to be mentioned.
    Write("data/SkillData/Skill2.json",
          R"({"id":2,"skillName":"石肤","enemyOnly":true,"skillType":"Battle","eSkillTrigger":"HalfHp",
              "probability":100,"describe":"生命降到一半以下时获得(value1)层",
              "effectList":[{"skillValueTarget":"Buff","buffId":1,"value":2}]})");
    // Meets both conditions for an enemy's own skill: skillConfigs lists id 2, so some enemy has
    // it, and info contains the skill's name 石肤. Skill 1 is not marked enemyOnly, so info need not
    // name it.
    Write("data/EnemyConfig/Enemy1.json",
          R"({"id":1,"info":"石肤让它难以击破","propertyConfigs":[{"propertyEnum":"Hp","value":40}],
              "skillConfigs":[{"skillId":1},{"skillId":2}]})");
    EXPECT_EQ(joined(Validate()), "");
}

// One row of the table: a single change to the valid tree and the message it must cause. The
// members are plain pointers meant for string literals, which live for the whole program; a
// pointer into a temporary string would dangle by the time the tests run.
struct BrokenCase {
    const char* Name;
    const char* File;  // below the content root; an empty text removes the file
    // Replaces the whole file, not just a field. A row therefore has to repeat whatever valid
    // fields its check depends on, though it may leave out others and cause further errors.
    const char* Text;
    // Usually file, field and reason, so that a message about the wrong field does not pass. The
    // file named can differ from the one changed, as when a buff stops stacking and the skill that
    // grants it is reported.
    const char* Expected;  // a substring of one reported error
};

// GoogleTest finds this function by the type of its argument and uses it to print the parameter.
// Without it the struct would be shown as raw bytes, here mostly pointer values. It must stay in
// the same namespace as BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.Name;
}

// Adds GetParam to the existing fixture through WithParamInterface. Keeping it a separate class
// means that the plain tests above stay ordinary TEST_F tests, while SetUp still writes a full
// valid tree for each row.
class ContentValidatorBrokenTest : public ContentValidatorTest,
                                   public ::testing::WithParamInterface<BrokenCase> {};

// The one body behind the whole table: make the row's change, validate, look for its message. A
// new rule of the validator normally needs just a new row below.
TEST_P(ContentValidatorBrokenTest, ReportsFileAndField) {
    const BrokenCase& c = GetParam();
    // The empty text is a marker for deletion, so a row cannot ask for an existing but empty file.
    // The LoadAddressMissing row uses it to remove Level0.json.
    if (std::string(c.Text).empty())
        fs::remove(root / c.File);
    else
        Write(c.File, c.Text);
    auto errors = Validate();
    // Looks for a substring because one change may break several rules. For example, the row with
    // profession 2 lacks an upgrade table and also names Unit005, which the fixture does not have;
    // only the first is what it tests. On failure the full list is printed.
    EXPECT_NE(joined(errors).find(c.Expected), std::string::npos) << "expected '" << c.Expected << "' in:\n"
                                                                  << joined(errors);
}

// The last argument turns Name into the test's name, so names must be unique and hold only
// letters, digits and underscores. Several rows sit at a limit: models run from Unit000 to Unit004
// but a profession may use only Unit001 to Unit003, so both ends are refused; 4294967296 is 2^32,
// one more than 32 bits can hold; a tier paying 120 above another paying 120 fails because it must
// pay more. Skill 3 beside skill 1 shows the gap at id 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentValidatorBrokenTest,
    ::testing::Values(
        BrokenCase{"UnparsableJson", "data/SkillData/Skill1.json", R"({"id": 1,)",
                   "data/SkillData/Skill1.json: [json.exception.parse_error"},
        BrokenCase{"MistypedMember", "data/BuffConfig/Buff1.json", R"({"id": "one"})",
                   "data/BuffConfig/Buff1.json: "},
        BrokenCase{"DuplicateId", "data/BuffConfig/Buff2.json", R"({"id":1})",
                   "data/BuffConfig/Buff2.json: id: 1 is already the id of data/BuffConfig/Buff1.json"},
        BrokenCase{"DuplicateEventId", "data/RandomEventData/Event2.json",
                   R"({"eventId":1,"selectsData":[{}]})",
                   "data/RandomEventData/Event2.json: eventId: 1 is already"},
        BrokenCase{"SkillIdGap", "data/SkillData/Skill3.json", R"({"id":3,"skillType":"PlayerProperty"})",
                   "data/SkillData: id: no skill has id 2"},
        BrokenCase{"SkillIdGapAfterAnEnemysOwn", "data/SkillData/Skill3.json",
                   R"({"id":3,"skillName":"石肤","enemyOnly":true,"skillType":"PlayerProperty"})",
                   "data/SkillData: id: no skill has id 2"},
        BrokenCase{"EnemysOwnSkillNoEnemyHas", "data/SkillData/Skill2.json",
                   R"({"id":2,"skillName":"石肤","enemyOnly":true,"skillType":"PlayerProperty"})",
                   "data/SkillData/Skill2.json: enemyOnly: no enemy has this skill"},
        BrokenCase{"EnemySilentAboutItsOwnSkill", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillName":"石肤","enemyOnly":true,"skillType":"PlayerProperty"})",
                   "data/EnemyConfig/Enemy1.json: info: does not name 石肤, its own skill"},
        BrokenCase{"NoSkillForSale", "data/SkillData/Skill1.json",
                   R"({"id":1,"enemyOnly":true,"skillType":"PlayerProperty"})",
                   "data/SkillData: enemyOnly: every skill is an enemy's own"},
        BrokenCase{"SkillTextWithoutAnAmount", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"AftAtk","probability":100,
                      "describe":"普通攻击后追加(value1)点伤害与流血",
                      "effectList":[{"skillValueTarget":"Hp","target":"Other","value":-3},
                                    {"skillValueTarget":"Buff","target":"Other","buffId":1,"value":1}]})",
                   "data/SkillData/Skill1.json: describe: does not say amount 2"},
        BrokenCase{"PropertySkillTextWithoutAnAmount", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"PlayerProperty","describe":"立即获得铜币",
                      "playerPropertyBeans":[{"playerProperty":"Copper","value":10}]})",
                   "data/SkillData/Skill1.json: describe: does not say amount 1"},
        BrokenCase{"SkillTextWithoutItsChance", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"AftAtk","probability":30,
                      "describe":"普通攻击后追加(value1)点伤害",
                      "effectList":[{"skillValueTarget":"Hp","target":"Other","value":-3}]})",
                   "data/SkillData/Skill1.json: describe: does not say its chance of 30%"},
        BrokenCase{"HalfLifeSkillSilentAboutHalf", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"HalfHp","probability":100,
                      "describe":"受到伤害后攻击力提升(value1)%",
                      "effectList":[{"skillValueTarget":"Atk","target":"Self","skillValueType":"AtkPercent","value":30}]})",
                   "data/SkillData/Skill1.json: describe: a HalfHp skill must say 一半"},
        BrokenCase{"LevelNamesMissingEnemy", "data/LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"RandomEnemy","nodeIds":[1,2]}]})",
                   "data/LevelData/Level0.json: levelNodes[0].nodeIds: no EnemyConfig has id 2"},
        BrokenCase{"LevelNamesMissingEvent", "data/LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"Event","nodeIds":[7]}]})",
                   "data/LevelData/Level0.json: levelNodes[0].nodeIds: no RandomEventData has eventId 7"},
        BrokenCase{"LevelNodeWithoutIds", "data/LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"Enemy"}]})", "levelNodes[0].nodeIds: empty"},
        BrokenCase{"EnemySkillMissing", "data/EnemyConfig/Enemy1.json",
                   R"({"id":1,"skillConfigs":[{"skillId":1},{"skillId":4}]})",
                   "data/EnemyConfig/Enemy1.json: skillConfigs[1].skillId: no SkillData has id 4"},
        BrokenCase{"EffectBuffMissing", "data/SkillData/Skill1.json",
                   R"({"id":1,"effectList":[{"skillValueTarget":"Buff","buffId":3,"value":1}]})",
                   "data/SkillData/Skill1.json: effectList[0].buffId: no BuffConfig has id 3"},
        BrokenCase{"DrainFromItsOwner", "data/SkillData/Skill1.json",
                   R"({"id":1,"effectList":[{"skillValueTarget":"Drain","target":"Self","value":5}]})",
                   "data/SkillData/Skill1.json: effectList[0].target: a Drain effect must target Other"},
        BrokenCase{
            "DrainOfNothing", "data/SkillData/Skill1.json",
            R"({"id":1,"effectList":[{"skillValueTarget":"Drain","target":"Other","value":-5}]})",
            "data/SkillData/Skill1.json: effectList[0].value: a Drain effect drains a positive amount"},
        BrokenCase{"NeededBuffMissing", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"BuffWork","needBuffId":2})",
                   "data/SkillData/Skill1.json: needBuffId: no BuffConfig has id 2"},
        BrokenCase{"ModelKeyTooShort", "data/ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit16"})",
                   "data/ProfessionConfig/Profession1.json: modelKey: \"Unit16\""},
        BrokenCase{"ModelKeyOutOfRange", "data/ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit016"})", "modelKey: \"Unit016\""},
        BrokenCase{"ModelKeyZero", "data/ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit000"})", "modelKey: \"Unit000\""},
        BrokenCase{"ModelKeyAtTheLastModel", "data/ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit004"})",
                   "modelKey: \"Unit004\" must name a model from Unit001 to Unit003"},
        BrokenCase{"ModelAfterAGap", "templates/models/Unit006.json", R"({"name": "Unit006"})",
                   "templates/models/Unit006.json: number: there is no Unit005"},
        BrokenCase{"ModelKeyNotDigits", "data/ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit0a3"})", "modelKey: \"Unit0a3\""},
        BrokenCase{"ProfessionWithoutUpgradeTable", "data/ProfessionConfig/Profession2.json",
                   R"({"id":2,"modelKey":"Unit005"})",
                   "data/ProfessionConfig/Profession2.json: id: no ProfessionUpgradeConfig has id 2"},
        BrokenCase{"UpgradeTableMissesAProperty", "data/ProfessionConfig/Profession1.json",
                   R"({"id":1,"modelKey":"Unit003","propertyConfigs":[{"propertyEnum":"Atk","value":10}]})",
                   "ProfessionUpgradeConfig1.json: roleProperties: no entry for Atk"},
        BrokenCase{
            "UpgradeTableListsAPropertyTwice", "data/ProfessionUpgradeConfig/ProfessionUpgradeConfig1.json",
            R"({"id":1,"playerPropertiesCost":[{"playerProperty":"Copper","value":25},{"playerProperty":"Copper","value":30}]})",
            "ProfessionUpgradeConfig1.json: playerPropertiesCost[1]: Copper is already listed at index 0"},
        BrokenCase{"EventWithoutAffordableChoice", "data/RandomEventData/Event1.json",
                   R"({"eventId":1,"selectsData":[
                      {"costList":[{"dependType":"Value","valueDepend":30,"targetType":"Player","targetPlayer":"Copper"}]},
                      {"costList":[{"dependType":"Player","playerDepend":{"playerProperty":"Copper","value":150},
                                    "targetType":"Player","targetPlayer":"Copper"}]},
                      {"costList":[{"dependType":"Role","rolePropertyDepend":"Hp","percent":50,
                                    "targetType":"Role","targetRole":"Atk"}]}]})",
                   "data/RandomEventData/Event1.json: selectsData: no choice can always be taken"},
        BrokenCase{"BuffWorkSkillNamesABuff", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"BuffWork","needBuffId":1,
                      "describe":"中毒生效时回复生命"})",
                   "data/SkillData/Skill1.json: describe: names the buff 中毒"},
        BrokenCase{"CritSkillSilentAboutCrits", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"AftCrit","describe":"攻击后追加伤害"})",
                   "data/SkillData/Skill1.json: describe: an AftCrit skill must say 暴击后"},
        BrokenCase{"LayerAmountSilentAboutLayers", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"AftAtk","describe":"造成减益的伤害",
                      "effectList":[{"skillValueTarget":"Hp","target":"Other","skillValueType":"OtherDebuffLayers","value":-2}]})",
                   "describe: an OtherDebuffLayers amount must say 层"},
        BrokenCase{"OverflowHealingItsOwner", "data/SkillData/Skill1.json",
                   R"({"id":1,"skillType":"Battle","eSkillTrigger":"OverCure","describe":"治疗溢出时回复生命",
                      "effectList":[{"skillValueTarget":"Hp","target":"Self","skillValueType":"ValuePercent","value":50}]})",
                   "data/SkillData/Skill1.json: effectList[0]: an OverCure skill may not heal its owner"},
        BrokenCase{
            "SkillGrantsABuffThatDoesNotStack", "data/BuffConfig/Buff1.json",
            R"({"id":1,"buffName":"中毒","stackableEffect":false})",
            "data/SkillData/Skill1.json: effectList[0].buffId: grants data/BuffConfig/Buff1.json, which "
            "does not stack"},
        BrokenCase{"EventChoiceWithADefeatList", "data/RandomEventData/Event1.json",
                   R"({"eventId":1,"selectsData":[{"random":50,"defeatInfo":"毒箭!",
                      "defeatList":[{"dependType":"Value","valueDepend":5,"targetType":"Role","targetRole":"Hp"}]}]})",
                   "data/RandomEventData/Event1.json: selectsData[0].defeatList: never applied"},
        BrokenCase{"IdNotWhole", "data/BuffConfig/Buff1.json", R"({"id": 1.5})",
                   "data/BuffConfig/Buff1.json: id: 1.5 is not a whole number"},
        BrokenCase{"IdTooLarge", "data/BuffConfig/Buff1.json", R"({"id": 1e20})",
                   "Buff1.json: id: 1e+20 is not"},
        BrokenCase{"IdMissing", "data/BuffConfig/Buff2.json", R"({"buffName": "x"})",
                   "data/BuffConfig/Buff2.json: id: missing"},
        BrokenCase{
            "FieldOutOfRange", "data/EnemyConfig/Enemy1.json",
            R"({"id":1,"propertyConfigs":[{"propertyEnum":"Hp","value":40,"config":{"upgradeValue":4294967296}}]})",
            "Enemy1.json: propertyConfigs[0].config.upgradeValue: 4294967296 is out of range"},
        BrokenCase{"LevelPaysANegativeBase", "data/LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"Enemy","nodeIds":[1]}],"coinBase":-3})",
                   "data/LevelData/Level0.json: coinBase: -3 would take coins"},
        BrokenCase{"LevelKeepsMoreThanTheWholeOnALoss", "data/LevelData/Level0.json",
                   R"({"id":0,"levelNodes":[{"nodeType":"Enemy","nodeIds":[1]}],"lossCoinPercent":150})",
                   "data/LevelData/Level0.json: lossCoinPercent: 150 is outside 0..100"},
        BrokenCase{"TierIdGap", "data/TierData/Tier3.json",
                   R"({"id":3,"rule":"FewerOffers","amount":1,"describe":"少一个","rewardPercent":150})",
                   "data/TierData: id: no tier has id 2"},
        BrokenCase{"TierWithoutLine", "data/TierData/Tier1.json",
                   R"({"id":1,"rule":"EnemyStrength","amount":10,"rewardPercent":120})",
                   "data/TierData/Tier1.json: describe: empty"},
        BrokenCase{"TierAddingNothing", "data/TierData/Tier1.json",
                   R"({"id":1,"rule":"EnemyStrength","amount":0,"describe":"无","rewardPercent":120})",
                   "data/TierData/Tier1.json: amount: 0 adds nothing"},
        BrokenCase{"TierPayingNoMoreThanTheOneBelow", "data/TierData/Tier2.json",
                   R"({"id":2,"rule":"FewerOffers","amount":1,"describe":"少一个","rewardPercent":120})",
                   "data/TierData/Tier2.json: rewardPercent: 120 is not more than the tier below pays (120)"},
        BrokenCase{"LevelWithoutNodes", "data/LevelData/Level0.json", R"({"id":0,"levelNodes":[]})",
                   "data/LevelData/Level0.json: levelNodes: missing or empty"},
        BrokenCase{"LevelWithoutNodeList", "data/LevelData/Level0.json", R"({"id":0})",
                   "data/LevelData/Level0.json: levelNodes: missing or empty"},
        BrokenCase{
            "EnemyWithNegativeHp", "data/EnemyConfig/Enemy1.json",
            R"({"id":1,"propertyConfigs":[{"propertyEnum":"Atk","value":4},{"propertyEnum":"Hp","value":-5}]})",
            "data/EnemyConfig/Enemy1.json: propertyConfigs[1].value: Hp -5 must be above 0"},
        BrokenCase{
            "EnemyModelMissing", "data/EnemyConfig/Enemy1.json",
            R"({"id":1,"modelKey":"Unit099","propertyConfigs":[{"propertyEnum":"Hp","value":40}]})",
            "data/EnemyConfig/Enemy1.json: modelKey: no model template \"Unit099\" among the models"},
        BrokenCase{"EnemyWithoutHp", "data/EnemyConfig/Enemy1.json", R"({"id":1})",
                   "data/EnemyConfig/Enemy1.json: propertyConfigs: no Hp"},
        BrokenCase{"TemplateWithoutName", "templates/items/Card.json", R"({"children": []})",
                   "templates/items/Card.json: an object needs a string 'name'"},
        BrokenCase{"UnknownComponent", "templates/items/Card.json",
                   R"({"name": "Card", "components": [{"type": "Buttn"}]})",
                   "templates/items/Card.json: Card: unknown component type 'Buttn'"},
        BrokenCase{
            "ComponentFieldOfTheWrongType", "templates/items/Card.json",
            R"({"name": "Card", "children": [{"name": "Label", "components": [{"type": "Text", "fontSize": "big"}]}]})",
            "templates/items/Card.json: Card/Label (Text): field 'fontSize' must be an integer"},
        BrokenCase{"TemplateTooDeep", "templates/items/Card.json",
                   "{\"name\": \"Card\", \"components\": [{\"type\": \"Text\", \"text\": "
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[",
                   "templates/items/Card.json: line 1, column "},
        BrokenCase{"WindowWithoutChildren", "templates/windows/UIShop.json", R"({"name": "UIShop"})",
                   "templates/windows/UIShop.json: children: a window template needs its children"},
        BrokenCase{"SoundRecipeOfTheWrongShape", "sounds/effects/Click.json",
                   R"({"notes": {"wave": "sine"}})",
                   "sounds/effects/Click.json: a sound recipe needs an array 'notes'"},
        BrokenCase{"SoundRecipeEndless", "sounds/effects/Click.json", R"({"notes": [{"length": 1e300}]})",
                   "sounds/effects/Click.json: notes[0]: 'length' must be a number from 0 to 4096"},
        BrokenCase{"SoundRecipePitchPastAnyOctave", "sounds/effects/Click.json",
                   R"({"notes": [{"pitch": "A99999"}]})", "sounds/effects/Click.json: bad pitch 'A99999'"},
        BrokenCase{"LoadAddressMissing", "data/LevelData/Level0.json", "",
                   "data/LevelData/Level0.json: file: missing"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.Name); });

// A plain TEST without the fixture, because it checks the content in the source tree and needs no
// temporary files. An edit to the game's data that breaks a rule fails here, and so does a new
// rule that the existing data does not meet.
TEST(ShippedContent, PassesTheValidator) {
    std::vector<std::string> errors;
    // The macro evaluates the call first and builds the streamed text only on failure, so joined
    // sees the filled list and the output names every reported error.
    EXPECT_TRUE(ValidateContent(fs::path(TEST_SOURCE_DIR) / "content", errors)) << joined(errors);
}
