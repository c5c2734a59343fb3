/*
 * Reads the game's JSON records from disk and cross-checks them, turning each problem into a line
 * of text instead of stopping at the first. ValidateContent makes one Validator, whose Run loads
 * the seven kinds of record, collects their ids into sets, and then hands records, sets and lists
 * to the check methods. Loading has to finish before checking starts, because a record may refer
 * to another kind by id. All checks share the caller's error list and add to it through error(),
 * apart from parse failures, which load() adds directly. The asset checks follow on the same list,
 * and the verdict is whether the list grew.
 */
#include "tools/packer/ContentValidator.h"

#include "tools/packer/ContentValidatorAssets.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/EnemyConfig.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/Profession/ProfessionConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeConfig.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeName.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace fs = std::filesystem;
using namespace Runtime::Data;
using RandomEvent::EventData;
using RandomEvent::EventTypeEnum;

namespace {

// Pairs a parsed record with the file it came from, since the record itself does not know its file
// and every later message has to name one.
template <class T>
struct Loaded {
    std::string File;  // relative to the content root
    T Record;
};

// Holds a reference to the caller's list, so that list must outlive this object. Nothing is
// cleared between calls: a second Run would report every problem again.
class Validator {
  public:
    Validator(const fs::path& contentDir, std::vector<std::string>& errors)
        : root(contentDir), errors(errors) {}

    void Run() {
        // The argument is the file stem that must exist for the kind, not a filter: load reads
        // every .json file in the kind's folder.
        auto levels = load<LevelData>("Level0");
        auto upgrades = load<Profession::ProfessionUpgradeConfig>("ProfessionUpgradeConfig1");
        auto professions = load<Profession::ProfessionConfig>("Profession1");
        auto enemies = load<EnemyConfig>("Enemy1");
        auto skills = load<Skills::SkillData>("Skill1");
        auto buffs = load<Buffs::BuffConfig>("Buff1");
        auto events = load<RandomEvent::RandomEventData>("Event1");

        auto idOf = [](const auto& r) { return r.id; };
        auto levelIds = uniqueIds(levels, idOf);
        auto upgradeIds = uniqueIds(upgrades, idOf);
        // Called only for its duplicate report; no check here looks up a profession by id, so the
        // returned set is dropped.
        uniqueIds(professions, idOf);
        auto enemyIds = uniqueIds(enemies, idOf);
        auto skillIds = uniqueIds(skills, idOf);
        auto buffIds = uniqueIds(buffs, idOf);
        // Event records keep their id in eventId, so they need their own accessor; idField makes
        // the same distinction for the messages.
        auto eventIds = uniqueIds(events, [](const RandomEvent::RandomEventData& e) { return e.eventId; });
        (void)levelIds;

        // The checks are independent and may run in any order, but they need the lists and sets
        // above complete. A record that failed to load is in neither, so one broken file can also
        // bring up "no ... has id" errors in the files that refer to it.
        checkSkillIdsContiguous(skills, skillIds);
        for (auto& level : levels) checkLevel(level, enemyIds, eventIds);
        for (auto& level : levels) checkLevelHasNodes(level);
        for (auto& enemy : enemies) checkEnemy(enemy, skillIds);
        for (auto& enemy : enemies) checkEnemyHitPoints(enemy);
        for (auto& skill : skills) checkSkill(skill, buffIds);
        for (auto& skill : skills) checkSkillPromise(skill, buffs);
        for (auto& profession : professions) checkProfession(profession, upgrades, upgradeIds);
        for (auto& upgrade : upgrades) checkUpgradeDuplicates(upgrade);
        for (auto& event : events) checkEvent(event);
    }

  private:
    void error(const std::string& file, const std::string& field, const std::string& problem) {
        errors.push_back(file + ": " + field + ": " + problem);
    }

    template <class T>
    std::vector<Loaded<T>> load(const std::string& requiredAddress) {
        // The type's name does double duty: it is the folder under data/ and the word used in the
        // messages, so renaming a record type moves the folder that is read.
        const std::string kind(Engine::TypeName<T>());
        const fs::path folder = root / "data" / kind;
        std::vector<fs::path> files;
        // Iterating a folder that does not exist would throw, so a missing one counts as empty and
        // ends in the "missing" error below. Subfolders are not entered.
        if (fs::is_directory(folder))
            for (auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    files.push_back(entry.path());
        // Directory order is unspecified. Sorting keeps the report the same on every run and
        // settles which of two files with one id is blamed. The order is by text, so Enemy10.json
        // comes before Enemy2.json.
        std::sort(files.begin(), files.end());

        std::vector<Loaded<T>> records;
        bool hasRequired = false;
        for (auto& path : files) {
            // Forward slashes on every platform, so messages read the same everywhere.
            const std::string file = fs::relative(path, root).generic_string();
            // Set before parsing, so a required file that exists but is broken gets its parse
            // error only, and is not also called missing.
            hasRequired = hasRequired || path.stem() == requiredAddress;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // Each file has its own try, so one malformed file costs only its own record and the
            // rest are still checked.
            try {
                records.push_back({file, Quenda::Toolkit::StorageUtils::FromJsonText<T>(text.str())});
                // Works on the raw text because the parsed record can no longer tell an absent id
                // from a written 0. The record is already stored, so the other checks still see
                // it.
                checkIdPresent<T>(file, text.str());
            } catch (const std::exception& e) {
                errors.push_back(file + ": " + e.what());
            }
        }
        // The game finds each kind's bundle through this one address.
        if (!hasRequired)
            error((fs::path("data") / kind / (requiredAddress + ".json")).generic_string(), "file",
                  "missing; " + kind + " records are loaded by the address " + requiredAddress);
        return records;
    }

    static const char* idField(std::string_view kind) {
        return kind == Engine::TypeName<RandomEvent::RandomEventData>() ? "eventId" : "id";
    }

    // A missing id would read as 0 and quietly collide or never be found.
    template <class T>
    void checkIdPresent(const std::string& file, const std::string& text) {
        const char* field = idField(Engine::TypeName<T>());
        if (!nlohmann::ordered_json::parse(text).contains(field))
            error(file, field, "missing; every record needs one");
    }

    // Returns the distinct ids and reports each repeat. The first file in sorted order keeps the
    // id: if Enemy1.json and Enemy2.json both have id 1, the error is filed against Enemy2.json
    // and names Enemy1.json.
    template <class T, class IdOf>
    std::set<int> uniqueIds(const std::vector<Loaded<T>>& records, IdOf idOf) {
        std::map<int, std::string> seen;
        const char* field = idField(Engine::TypeName<T>());
        for (auto& r : records) {
            int id = idOf(r.Record);
            // emplace leaves an existing entry untouched, so a third file with the same id is also
            // compared with the first one.
            auto [it, added] = seen.emplace(id, r.File);
            if (!added)
                error(r.File, field, std::to_string(id) + " is already the id of " + it->second);
        }
        std::set<int> ids;
        for (auto& [id, file] : seen) ids.insert(id);
        return ids;
    }

    // The shop draws skills by id from 1 to the number of skills.
    void checkSkillIdsContiguous(const std::vector<Loaded<Skills::SkillData>>& skills,
                                 const std::set<int>& ids) {
        // Counts loaded records, duplicates included. With ids 1, 2, 4 the count is 3, which gives
        // two errors: 4 is outside 1..3, and no skill has id 3. With ids 1, 1, 3 all are in range,
        // and only the missing 2 is reported here.
        const int count = static_cast<int>(skills.size());
        for (auto& s : skills)
            if (s.Record.id < 1 || s.Record.id > count)
                error(s.File, "id",
                      std::to_string(s.Record.id) + " is outside 1.." + std::to_string(count) +
                          "; skill ids must run 1..N without gaps");
        for (int id = 1; id <= count; ++id)
            if (!ids.contains(id))
                error("data/SkillData", "id",
                      "no skill has id " + std::to_string(id) + "; skill ids must run 1..N without gaps");
    }

    void checkLevel(const Loaded<LevelData>& level, const std::set<int>& enemyIds,
                    const std::set<int>& eventIds) {
        auto& nodes = level.Record.levelNodes;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string field = "levelNodes[" + std::to_string(i) + "].nodeIds";
            const bool fight =
                nodes[i].nodeType == LevelNodeType::Enemy || nodes[i].nodeType == LevelNodeType::RandomEnemy;
            const bool event =
                nodes[i].nodeType == LevelNodeType::Event || nodes[i].nodeType == LevelNodeType::RandomEvent;
            // Only fights and events have a set of ids to check against, so a node of another type
            // is reported once and its ids are skipped.
            if (!fight && !event) {
                error(level.File, "levelNodes[" + std::to_string(i) + "].nodeType",
                      "unknown node type " + Engine::EnumToString(nodes[i].nodeType));
                continue;
            }
            if (nodes[i].nodeIds.empty())
                error(level.File, field, "empty; a node needs at least one id");
            // The node type decides which set an id is looked up in: the same number can be a
            // valid enemy and an unknown event.
            for (int id : nodes[i].nodeIds) {
                if (fight && !enemyIds.contains(id))
                    error(level.File, field, "no EnemyConfig has id " + std::to_string(id));
                if (event && !eventIds.contains(id))
                    error(level.File, field, "no RandomEventData has eventId " + std::to_string(id));
            }
        }
    }

    // A level is played node by node; one without nodes has nothing to play and nothing to end.
    void checkLevelHasNodes(const Loaded<LevelData>& level) {
        if (level.Record.levelNodes.empty())
            error(level.File, "levelNodes", "missing or empty; a level needs at least one node");
    }

    // An enemy born without hit points is dead before the fight starts, which never ends it.
    void checkEnemyHitPoints(const Loaded<EnemyConfig>& enemy) {
        auto& properties = enemy.Record.propertyConfigs;
        auto hp = std::find_if(properties.begin(), properties.end(),
                               [](auto& p) { return p.propertyEnum == RolePropertyEnum::Hp; });
        if (hp == properties.end())
            error(enemy.File, "propertyConfigs", "no Hp; an enemy needs hit points");
        else if (hp->value <= 0)
            error(enemy.File, "propertyConfigs[" + std::to_string(hp - properties.begin()) + "].value",
                  "Hp " + std::to_string(hp->value) + " must be above 0");
    }

    void checkEnemy(const Loaded<EnemyConfig>& enemy, const std::set<int>& skillIds) {
        auto& skills = enemy.Record.skillConfigs;
        for (std::size_t i = 0; i < skills.size(); ++i)
            if (!skillIds.contains(skills[i].skillId))
                error(enemy.File, "skillConfigs[" + std::to_string(i) + "].skillId",
                      "no SkillData has id " + std::to_string(skills[i].skillId));
    }

    void checkSkill(const Loaded<Skills::SkillData>& skill, const std::set<int>& buffIds) {
        auto& s = skill.Record;
        // buffId is checked only when the effect targets a buff; for other targets its value is
        // ignored.
        for (std::size_t i = 0; i < s.effectList.size(); ++i)
            if (s.effectList[i].skillValueTarget == Skills::SkillValueTarget::Buff &&
                !buffIds.contains(s.effectList[i].buffId))
                error(skill.File, "effectList[" + std::to_string(i) + "].buffId",
                      "no BuffConfig has id " + std::to_string(s.effectList[i].buffId));
        // needBuffId is likewise checked only for a Battle skill triggered by BuffWork, so other
        // skills may leave it unset.
        if (s.skillType == Skills::SkillType::Battle && s.eSkillTrigger == Skills::ESkillTrigger::BuffWork &&
            !buffIds.contains(s.needBuffId))
            error(skill.File, "needBuffId", "no BuffConfig has id " + std::to_string(s.needBuffId));
    }

    // What a skill's words promise against what its data can do.
    void checkSkillPromise(const Loaded<Skills::SkillData>& skill,
                           const std::vector<Loaded<Buffs::BuffConfig>>& buffs) {
        auto& s = skill.Record;
        if (s.skillType != Skills::SkillType::Battle)
            return;
        // A BuffWork skill fires on whichever of its owner's buffs works; naming one misleads.
        if (s.eSkillTrigger == Skills::ESkillTrigger::BuffWork)
            for (auto& buff : buffs)
                if (!buff.Record.buffName.empty() &&
                    s.describe.find(buff.Record.buffName) != std::string::npos)
                    error(skill.File, "describe",
                          "names the buff " + buff.Record.buffName +
                              ", but a BuffWork skill fires on any of its owner's buffs");
        // A buff that does not stack gains no layers once its holder has it, so a skill that
        // grants it works once per fight.
        for (std::size_t i = 0; i < s.effectList.size(); ++i) {
            if (s.effectList[i].skillValueTarget != Skills::SkillValueTarget::Buff)
                continue;
            // An id that matches no buff passes silently here; checkSkill has already reported it.
            for (auto& buff : buffs)
                if (buff.Record.id == s.effectList[i].buffId && !buff.Record.stackableEffect)
                    error(skill.File, "effectList[" + std::to_string(i) + "].buffId",
                          "grants " + buff.File +
                              ", which does not stack: the skill would work once per fight");
        }
    }

    // The hero's model number decides the enemies' models, which are numbered 0 to 16; keeping
    // the hero inside 1..15 leaves enemy models on both sides of it.
    static bool isModelKey(const std::string& key) {
        // Four letters plus three digits make seven characters. "Unit007" passes, "Unit7" fails on
        // length and "Unit016" fails on the range below.
        if (key.size() != 7 || key.compare(0, 4, "Unit") != 0)
            return false;
        // Must come before stoi, which throws on text that is not a number and would accept a sign
        // or leading space. Three digits cannot overflow an int.
        if (!std::all_of(key.begin() + 4, key.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const int number = std::stoi(key.substr(4));
        return number >= 1 && number <= 15;
    }

    void checkProfession(const Loaded<Profession::ProfessionConfig>& profession,
                         const std::vector<Loaded<Profession::ProfessionUpgradeConfig>>& upgrades,
                         const std::set<int>& upgradeIds) {
        auto& p = profession.Record;
        if (!isModelKey(p.modelKey))
            error(profession.File, "modelKey",
                  "\"" + p.modelKey + "\" must be \"Unit\" followed by three digits from 001 to 015");
        // A profession and its upgrade record are paired by having the same id. The early return
        // matters: without a match the search below would give end(), and the loops dereference
        // it.
        if (!upgradeIds.contains(p.id)) {
            error(profession.File, "id", "no ProfessionUpgradeConfig has id " + std::to_string(p.id));
            return;
        }
        auto upgrade =
            std::find_if(upgrades.begin(), upgrades.end(), [&](auto& u) { return u.Record.id == p.id; });
        // Every listed property can be bought, so its increment and cost must both exist.
        for (auto& prop : p.propertyConfigs) {
            // The errors in both loops are filed against the upgrade file, where the entry has to
            // be added, and name the profession that needs it.
            const std::string name = Engine::EnumToString(prop.propertyEnum);
            if (!hasEntry(upgrade->Record.roleProperties, prop.propertyEnum))
                error(upgrade->File, "roleProperties", "no entry for " + name + " of " + profession.File);
            if (!hasEntry(upgrade->Record.rolePropertiesCost, prop.propertyEnum))
                error(upgrade->File, "rolePropertiesCost", "no entry for " + name + " of " + profession.File);
        }
        for (auto& bean : p.beans) {
            const std::string name = Engine::EnumToString(bean.playerProperty);
            if (!hasEntry(upgrade->Record.playerProperties, bean.playerProperty))
                error(upgrade->File, "playerProperties", "no entry for " + name + " of " + profession.File);
            if (!hasEntry(upgrade->Record.playerPropertiesCost, bean.playerProperty))
                error(upgrade->File, "playerPropertiesCost",
                      "no entry for " + name + " of " + profession.File);
        }
    }

    // These overloads let hasEntry and checkNoDuplicate work on both kinds of list; a new entry
    // type needs its own keyOf.
    static RolePropertyEnum keyOf(const RoleProperty::PropertyData& p) { return p.propertyEnum; }
    static PlayerPropertyEnum keyOf(const RoleProperty::PlayerPropertyBean& b) { return b.playerProperty; }

    template <class Entry, class Key>
    static bool hasEntry(const std::vector<Entry>& list, Key key) {
        return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return keyOf(e) == key; });
    }

    // The lookups fail on a property listed twice.
    template <class Entry>
    void checkNoDuplicate(const std::string& file, const char* field, const std::vector<Entry>& list) {
        // Compares each entry with all earlier ones, so a property listed three times gives three
        // errors: index 1 against 0, then index 2 against 0 and against 1.
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (keyOf(list[i]) == keyOf(list[j]))
                    error(file, std::string(field) + "[" + std::to_string(i) + "]",
                          Engine::EnumToString(keyOf(list[i])) + " is already listed at index " +
                              std::to_string(j));
    }

    void checkUpgradeDuplicates(const Loaded<Profession::ProfessionUpgradeConfig>& upgrade) {
        // Each list is checked on its own, since a property is expected in both the increment list
        // and the cost list.
        checkNoDuplicate(upgrade.File, "roleProperties", upgrade.Record.roleProperties);
        checkNoDuplicate(upgrade.File, "rolePropertiesCost", upgrade.Record.rolePropertiesCost);
        checkNoDuplicate(upgrade.File, "playerProperties", upgrade.Record.playerProperties);
        checkNoDuplicate(upgrade.File, "playerPropertiesCost", upgrade.Record.playerPropertiesCost);
    }

    // Whether a cost can be paid whatever the hero and the run hold, assuming held values are
    // never negative: nothing to pay, or at most the whole of the very value it is paid from.
    static bool alwaysPayable(const EventData& cost) {
        // A cost taken from anything but a role or player value is never counted as always
        // payable.
        if (cost.targetType != EventTypeEnum::Role && cost.targetType != EventTypeEnum::Player)
            return false;
        switch (cost.dependType) {
            case EventTypeEnum::Role:
                // Paying 100 percent of a property out of that same property always works, even at
                // 0. Half of a different property may exceed what is held, so it does not count,
                // and neither does 101 percent. The role type must match too, as the same property
                // on another role is a different value.
                return cost.percent <= 0 ||
                       (cost.targetType == EventTypeEnum::Role &&
                        cost.rolePropertyDepend == cost.targetRole &&
                        cost.roleTypeEnumDepend == cost.targetRoleType && cost.percent <= 100);
            case EventTypeEnum::Player:
                // The same rule for player values, with playerDepend.value as the percentage.
                return cost.playerDepend.value <= 0 ||
                       (cost.targetType == EventTypeEnum::Player &&
                        cost.playerDepend.playerProperty == cost.targetPlayer &&
                        cost.playerDepend.value <= 100);
            default:
                // A fixed amount can exceed what is held, so only zero or less is certain: a cost
                // of 5 fails for a holder with 3.
                return cost.valueDepend <= 0;
        }
    }

    // The event dialog has no way out but a choice, so one choice must always be offered.
    void checkEvent(const Loaded<RandomEvent::RandomEventData>& event) {
        auto& choices = event.Record.selectsData;
        // An event without choices fails here, since any_of is false on an empty list, while a
        // choice with an empty costList passes, since all_of is true on one.
        bool anyAlways =
            std::any_of(choices.begin(), choices.end(), [](const RandomEvent::RandomEventSelectData& c) {
                return std::all_of(c.costList.begin(), c.costList.end(), alwaysPayable);
            });
        if (!anyAlways)
            error(event.File, "selectsData",
                  "no choice can always be taken; give one choice an empty costList or a cost that can "
                  "always be paid");
        // A lost roll only shows defeatInfo: a defeatList would promise what never happens.
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (!choices[i].defeatList.empty())
                error(event.File, "selectsData[" + std::to_string(i) + "].defeatList",
                      "never applied; say in defeatInfo only what a lost roll does (nothing)");
    }

    fs::path root;
    std::vector<std::string>& errors;
};

}  // namespace

bool ValidateContent(const std::filesystem::path& contentDir, std::vector<std::string>& errors) {
    // The list may already hold errors from the caller, so success means that nothing was added,
    // not that the list is empty.
    const std::size_t before = errors.size();
    Validator(contentDir, errors).Run();
    // Runs even after record errors, so one run reports both halves. Its result can be ignored
    // because its problems land in the same list.
    ValidateAssetsLoad(contentDir, errors);
    return errors.size() == before;
}
