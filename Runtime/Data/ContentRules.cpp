#include "Runtime/Data/ContentRules.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "Runtime/Data/ModelKey.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data {
namespace {

using RandomEvent::EventData;
using RandomEvent::EventTypeEnum;

class Rules {
  public:
    explicit Rules(std::vector<std::string>& errors) : errors(errors) {}

    void Run(const ContentRecords& r) {
        auto idOf = [](const auto& record) { return record.id; };
        uniqueIds(r.Levels, idOf);
        auto upgradeIds = uniqueIds(r.Upgrades, idOf);
        uniqueIds(r.Professions, idOf);
        auto enemyIds = uniqueIds(r.Enemies, idOf);
        auto skillIds = uniqueIds(r.Skills, idOf);
        auto buffIds = uniqueIds(r.Buffs, idOf);
        auto eventIds = uniqueIds(r.Events, [](const RandomEvent::RandomEventData& e) { return e.eventId; });
        auto tierIds = uniqueIds(r.Tiers, idOf);

        checkSkillIdsContiguous(r.Skills, skillIds);
        for (auto& level : r.Levels) checkLevel(level, enemyIds, eventIds);
        for (auto& level : r.Levels) checkLevelHasNodes(level);
        for (auto& level : r.Levels) checkLevelPays(level);
        for (auto& enemy : r.Enemies) checkEnemy(enemy, skillIds);
        for (auto& enemy : r.Enemies) checkEnemyHitPoints(enemy);
        for (auto& skill : r.Skills) checkSkill(skill, buffIds);
        for (auto& skill : r.Skills) checkSkillPromise(skill, r.Buffs);
        for (auto& skill : r.Skills) checkSkillText(skill);
        checkEnemysOwnSkills(r.Enemies, r.Skills);
        const int modelCount = checkModelsUnbroken(r.Models);
        // After the models' own faults, so a missing model is named before the enemies that use it.
        for (auto& enemy : r.Enemies) checkEnemyModel(enemy, r.Models);
        for (auto& profession : r.Professions) checkProfession(profession, r.Upgrades, upgradeIds, modelCount);
        for (auto& upgrade : r.Upgrades) checkUpgradeDuplicates(upgrade);
        for (auto& event : r.Events) checkEvent(event);
        checkTiers(r.Tiers, tierIds);
    }

  private:
    void error(const std::string& source, const std::string& field, const std::string& problem) {
        errors.push_back(source + ": " + field + ": " + problem);
    }

    template <class T, class IdOf>
    std::set<int> uniqueIds(const std::vector<Sourced<T>>& records, IdOf idOf) {
        std::map<int, std::string> seen;
        const char* field = ContentRules::IdField(Engine::TypeName<T>());
        for (auto& r : records) {
            int id = idOf(r.Record);
            auto [it, added] = seen.emplace(id, r.Source);
            if (!added)
                error(r.Source, field, std::to_string(id) + " is already the id of " + it->second);
        }
        std::set<int> ids;
        for (auto& [id, file] : seen) ids.insert(id);
        return ids;
    }

    // Skills are looked up by id from 1 to the number of skills, an enemy's own ones included.
    void checkSkillIdsContiguous(const std::vector<Sourced<Skills::SkillData>>& skills,
                                 const std::set<int>& ids) {
        const int count = static_cast<int>(skills.size());
        for (auto& s : skills)
            if (s.Record.id < 1 || s.Record.id > count)
                error(s.Source, "id",
                      std::to_string(s.Record.id) + " is outside 1.." + std::to_string(count) +
                          "; skill ids must run 1..N without gaps");
        for (int id = 1; id <= count; ++id)
            if (!ids.contains(id))
                error("data/SkillData", "id",
                      "no skill has id " + std::to_string(id) + "; skill ids must run 1..N without gaps");
    }

    void checkLevel(const Sourced<LevelData>& level, const std::set<int>& enemyIds,
                    const std::set<int>& eventIds) {
        auto& nodes = level.Record.levelNodes;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string field = "levelNodes[" + std::to_string(i) + "].nodeIds";
            const bool fight =
                nodes[i].nodeType == LevelNodeType::Enemy || nodes[i].nodeType == LevelNodeType::RandomEnemy;
            const bool event =
                nodes[i].nodeType == LevelNodeType::Event || nodes[i].nodeType == LevelNodeType::RandomEvent;
            if (!fight && !event) {
                error(level.Source, "levelNodes[" + std::to_string(i) + "].nodeType",
                      "unknown node type " + Engine::EnumToString(nodes[i].nodeType));
                continue;
            }
            if (nodes[i].nodeIds.empty())
                error(level.Source, field, "empty; a node needs at least one id");
            for (int id : nodes[i].nodeIds) {
                if (fight && !enemyIds.contains(id))
                    error(level.Source, field, "no EnemyConfig has id " + std::to_string(id));
                if (event && !eventIds.contains(id))
                    error(level.Source, field, "no RandomEventData has eventId " + std::to_string(id));
            }
        }
    }

    // A level is played node by node; one without nodes has nothing to play and nothing to end.
    void checkLevelHasNodes(const Sourced<LevelData>& level) {
        if (level.Record.levelNodes.empty())
            error(level.Source, "levelNodes", "missing or empty; a level needs at least one node");
    }

    // An enemy born without hit points is dead before the fight starts, which never ends it.
    void checkEnemyHitPoints(const Sourced<EnemyConfig>& enemy) {
        auto& properties = enemy.Record.propertyConfigs;
        auto hp = std::find_if(properties.begin(), properties.end(),
                               [](auto& p) { return p.propertyEnum == RolePropertyEnum::Hp; });
        if (hp == properties.end())
            error(enemy.Source, "propertyConfigs", "no Hp; an enemy needs hit points");
        else if (hp->value <= 0)
            error(enemy.Source, "propertyConfigs[" + std::to_string(hp - properties.begin()) + "].value",
                  "Hp " + std::to_string(hp->value) + " must be above 0");
    }

    // The role manager keeps the models' group loaded and builds the enemy from the one it
    // names; a name outside that group would fail only when the enemy is met.
    void checkEnemyModel(const Sourced<EnemyConfig>& enemy, const std::vector<Sourced<std::string>>& models) {
        const std::string& key = enemy.Record.modelKey;
        if (!key.empty() &&
            std::none_of(models.begin(), models.end(), [&](auto& model) { return model.Record == key; }))
            error(enemy.Source, "modelKey", "no model template \"" + key + "\" among the models");
    }

    void checkEnemy(const Sourced<EnemyConfig>& enemy, const std::set<int>& skillIds) {
        auto& skills = enemy.Record.skillConfigs;
        for (std::size_t i = 0; i < skills.size(); ++i)
            if (!skillIds.contains(skills[i].skillId))
                error(enemy.Source, "skillConfigs[" + std::to_string(i) + "].skillId",
                      "no SkillData has id " + std::to_string(skills[i].skillId));
    }

    void checkSkill(const Sourced<Skills::SkillData>& skill, const std::set<int>& buffIds) {
        auto& s = skill.Record;
        for (std::size_t i = 0; i < s.effectList.size(); ++i)
            if (s.effectList[i].skillValueTarget == Skills::SkillValueTarget::Buff &&
                !buffIds.contains(s.effectList[i].buffId))
                error(skill.Source, "effectList[" + std::to_string(i) + "].buffId",
                      "no BuffConfig has id " + std::to_string(s.effectList[i].buffId));
        // A drain takes from the other side what it gives its owner: drawn from the owner, or with
        // an amount that is not positive, it does nothing a player could see as a drain.
        for (std::size_t i = 0; i < s.effectList.size(); ++i) {
            const auto& e = s.effectList[i];
            if (e.skillValueTarget != Skills::SkillValueTarget::Drain)
                continue;
            if (e.target != Skills::Target::Other)
                error(skill.Source, "effectList[" + std::to_string(i) + "].target",
                      "a Drain effect must target Other: drawn from its owner it would hurt and heal the "
                      "same role");
            if (e.value <= 0)
                error(skill.Source, "effectList[" + std::to_string(i) + "].value",
                      "a Drain effect drains a positive amount, not " + std::to_string(e.value));
        }
        if (s.skillType == Skills::SkillType::Battle && s.eSkillTrigger == Skills::ESkillTrigger::BuffWork &&
            !buffIds.contains(s.needBuffId))
            error(skill.Source, "needBuffId", "no BuffConfig has id " + std::to_string(s.needBuffId));
    }

    // What a skill's words promise against what its data can do.
    void checkSkillPromise(const Sourced<Skills::SkillData>& skill,
                           const std::vector<Sourced<Buffs::BuffConfig>>& buffs) {
        auto& s = skill.Record;
        if (s.skillType != Skills::SkillType::Battle)
            return;
        // A BuffWork skill fires on whichever of its owner's buffs works; naming one misleads.
        if (s.eSkillTrigger == Skills::ESkillTrigger::BuffWork)
            for (auto& buff : buffs)
                if (!buff.Record.buffName.empty() &&
                    s.describe.find(buff.Record.buffName) != std::string::npos)
                    error(skill.Source, "describe",
                          "names the buff " + buff.Record.buffName +
                              ", but a BuffWork skill fires on any of its owner's buffs");
        // The newer kinds name what they count or wait for, so a player can read it.
        const auto mustSay = [&](const char* kind, std::initializer_list<const char*> words) {
            for (const char* word : words)
                if (s.describe.find(word) == std::string::npos)
                    error(skill.Source, "describe", std::string(kind) + " must say " + word);
        };
        if (s.eSkillTrigger == Skills::ESkillTrigger::AftCrit)
            mustSay("an AftCrit skill", {"暴击后"});
        if (s.eSkillTrigger == Skills::ESkillTrigger::OverCure)
            mustSay("an OverCure skill", {"溢出"});
        if (s.eSkillTrigger == Skills::ESkillTrigger::HalfHp)
            mustSay("a HalfHp skill", {"生命", "一半"});
        for (std::size_t i = 0; i < s.effectList.size(); ++i) {
            auto& effect = s.effectList[i];
            switch (effect.skillValueType) {
                case Skills::SkillValueType::OtherDebuffLayers:
                    mustSay("an OtherDebuffLayers amount", {"减益", "层"});
                    break;
                case Skills::SkillValueType::SelfShieldLayers:
                    mustSay("a SelfShieldLayers amount", {"护盾", "层"});
                    break;
                case Skills::SkillValueType::CopperPercent:
                    mustSay("a CopperPercent amount", {"铜币"});
                    break;
                default:
                    break;
            }
            // A heal of its owner on overflow (a drain heals its owner too) overflows again at
            // once: it would never end, or not before the drained enemy falls.
            const bool healsOwner = (effect.skillValueTarget == Skills::SkillValueTarget::Hp &&
                                     effect.target == Skills::Target::Self && effect.value > 0) ||
                                    effect.skillValueTarget == Skills::SkillValueTarget::Drain;
            if (s.eSkillTrigger == Skills::ESkillTrigger::OverCure && healsOwner)
                error(skill.Source, "effectList[" + std::to_string(i) + "]",
                      "an OverCure skill may not heal its owner, whose overflowing heal would fire it again");
        }
        // A buff that does not stack gains no layers once its holder has it, so a skill that
        // grants it works once per fight.
        for (std::size_t i = 0; i < s.effectList.size(); ++i) {
            if (s.effectList[i].skillValueTarget != Skills::SkillValueTarget::Buff)
                continue;
            for (auto& buff : buffs)
                if (buff.Record.id == s.effectList[i].buffId && !buff.Record.stackableEffect)
                    error(skill.Source, "effectList[" + std::to_string(i) + "].buffId",
                          "grants " + buff.Source +
                              ", which does not stack: the skill would work once per fight");
        }
    }

    // The text a player reads fills every amount and the chance from the record: a placeholder
    // left out hides what the skill does.
    void checkSkillText(const Sourced<Skills::SkillData>& skill) {
        auto& s = skill.Record;
        const bool battle = s.skillType == Skills::SkillType::Battle;
        const std::size_t amounts =
            battle ? s.effectList.size() : s.playerPropertyBeans.size() + s.propertyDatas.size();
        for (std::size_t k = 1; k <= amounts; ++k)
            if (s.describe.find("(value" + std::to_string(k) + ")") == std::string::npos)
                error(skill.Source, "describe",
                      "does not say amount " + std::to_string(k) + " (no \"(value" + std::to_string(k) + ")\")");
        if (battle && s.probability < 100 && s.describe.find("probability") == std::string::npos)
            error(skill.Source, "describe",
                  "does not say its chance of " + std::to_string(s.probability) + "% (no \"probability\")");
    }

    // An enemy's own skill is met only on the enemies that have it, and read only in their role
    // information; the shop needs skills of its own to offer.
    void checkEnemysOwnSkills(const std::vector<Sourced<EnemyConfig>>& enemies,
                              const std::vector<Sourced<Skills::SkillData>>& skills) {
        std::map<int, const Skills::SkillData*> own;
        for (auto& skill : skills)
            if (skill.Record.enemyOnly)
                own[skill.Record.id] = &skill.Record;
        if (!skills.empty() && own.size() == skills.size())
            error("data/SkillData", "enemyOnly", "every skill is an enemy's own: the shop has nothing to offer");
        std::set<int> used;
        for (auto& enemy : enemies)
            for (auto& config : enemy.Record.skillConfigs) {
                auto it = own.find(config.skillId);
                if (it == own.end())
                    continue;
                used.insert(config.skillId);
                if (enemy.Record.info.find(it->second->skillName) == std::string::npos)
                    error(enemy.Source, "info",
                          "does not name " + it->second->skillName +
                              ", its own skill: the role information is where a player reads it");
            }
        for (auto& skill : skills)
            if (skill.Record.enemyOnly && !used.contains(skill.Record.id))
                error(skill.Source, "enemyOnly",
                      "no enemy has this skill: it is never sold, so it would never be met");
    }

    // Enemies are drawn from the models numbered without a gap from Unit000: a model after a gap
    // would never be drawn. Returns how many there are.
    int checkModelsUnbroken(const std::vector<Sourced<std::string>>& models) {
        std::vector<std::string> keys;
        for (auto& model : models) keys.push_back(model.Record);
        const int count = ModelKey::UnbrokenCount(keys);
        for (auto& model : models)
            if (auto number = ModelKey::Number(model.Record); number && *number > count)
                error(model.Source, "number",
                      "there is no " + ModelKey::Of(count) + ": enemies are drawn from " + ModelKey::Of(0) +
                          " up to the first missing number, so this model would never appear");
        return count;
    }

    // The hero's model number decides the enemies' models; keeping it off both ends of the
    // models leaves an enemy model on each side of it.
    static bool isHeroModel(const std::string& key, int modelCount) {
        const auto number = ModelKey::Number(key);
        return key.size() == 7 && number && *number >= 1 && *number <= modelCount - 2;
    }

    void checkProfession(const Sourced<Profession::ProfessionConfig>& profession,
                         const std::vector<Sourced<Profession::ProfessionUpgradeConfig>>& upgrades,
                         const std::set<int>& upgradeIds, int modelCount) {
        auto& p = profession.Record;
        if (modelCount < 3)
            error(profession.Source, "modelKey",
                  "\"" + p.modelKey + "\" needs role models " + ModelKey::Of(0) + " to " + ModelKey::Of(2) +
                      " at least, an enemy model on each side of the hero's");
        else if (!isHeroModel(p.modelKey, modelCount))
            error(profession.Source, "modelKey",
                  "\"" + p.modelKey + "\" must name a model from " + ModelKey::Of(1) + " to " +
                      ModelKey::Of(modelCount - 2) + ", one of the models " + ModelKey::Of(0) + " to " +
                      ModelKey::Of(modelCount - 1) + " with another on each side");
        if (!upgradeIds.contains(p.id)) {
            error(profession.Source, "id", "no ProfessionUpgradeConfig has id " + std::to_string(p.id));
            return;
        }
        auto upgrade =
            std::find_if(upgrades.begin(), upgrades.end(), [&](auto& u) { return u.Record.id == p.id; });
        // Every listed property can be bought, so its increment and cost must both exist.
        for (auto& prop : p.propertyConfigs) {
            const std::string name = Engine::EnumToString(prop.propertyEnum);
            if (!hasEntry(upgrade->Record.roleProperties, prop.propertyEnum))
                error(upgrade->Source, "roleProperties", "no entry for " + name + " of " + profession.Source);
            if (!hasEntry(upgrade->Record.rolePropertiesCost, prop.propertyEnum))
                error(upgrade->Source, "rolePropertiesCost",
                      "no entry for " + name + " of " + profession.Source);
        }
        for (auto& bean : p.beans) {
            const std::string name = Engine::EnumToString(bean.playerProperty);
            if (!hasEntry(upgrade->Record.playerProperties, bean.playerProperty))
                error(upgrade->Source, "playerProperties",
                      "no entry for " + name + " of " + profession.Source);
            if (!hasEntry(upgrade->Record.playerPropertiesCost, bean.playerProperty))
                error(upgrade->Source, "playerPropertiesCost",
                      "no entry for " + name + " of " + profession.Source);
        }
    }

    static RolePropertyEnum keyOf(const RoleProperty::PropertyData& p) { return p.propertyEnum; }
    static PlayerPropertyEnum keyOf(const RoleProperty::PlayerPropertyBean& b) { return b.playerProperty; }

    template <class Entry, class Key>
    static bool hasEntry(const std::vector<Entry>& list, Key key) {
        return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return keyOf(e) == key; });
    }

    // The lookups fail on a property listed twice.
    template <class Entry>
    void checkNoDuplicate(const std::string& file, const char* field, const std::vector<Entry>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (keyOf(list[i]) == keyOf(list[j]))
                    error(file, std::string(field) + "[" + std::to_string(i) + "]",
                          Engine::EnumToString(keyOf(list[i])) + " is already listed at index " +
                              std::to_string(j));
    }

    void checkUpgradeDuplicates(const Sourced<Profession::ProfessionUpgradeConfig>& upgrade) {
        checkNoDuplicate(upgrade.Source, "roleProperties", upgrade.Record.roleProperties);
        checkNoDuplicate(upgrade.Source, "rolePropertiesCost", upgrade.Record.rolePropertiesCost);
        checkNoDuplicate(upgrade.Source, "playerProperties", upgrade.Record.playerProperties);
        checkNoDuplicate(upgrade.Source, "playerPropertiesCost", upgrade.Record.playerPropertiesCost);
    }

    // Whether a cost can be paid whatever the hero and the run hold, assuming held values are
    // never negative: nothing to pay, or at most the whole of the very value it is paid from.
    static bool alwaysPayable(const EventData& cost) {
        if (cost.targetType != EventTypeEnum::Role && cost.targetType != EventTypeEnum::Player)
            return false;
        switch (cost.dependType) {
            case EventTypeEnum::Role:
                return cost.percent <= 0 ||
                       (cost.targetType == EventTypeEnum::Role &&
                        cost.rolePropertyDepend == cost.targetRole &&
                        cost.roleTypeEnumDepend == cost.targetRoleType && cost.percent <= 100);
            case EventTypeEnum::Player:
                return cost.playerDepend.value <= 0 ||
                       (cost.targetType == EventTypeEnum::Player &&
                        cost.playerDepend.playerProperty == cost.targetPlayer &&
                        cost.playerDepend.value <= 100);
            default:
                return cost.valueDepend <= 0;
        }
    }

    // The event dialog has no way out but a choice, so one choice must always be offered.
    void checkEvent(const Sourced<RandomEvent::RandomEventData>& event) {
        auto& choices = event.Record.selectsData;
        bool anyAlways =
            std::any_of(choices.begin(), choices.end(), [](const RandomEvent::RandomEventSelectData& c) {
                return std::all_of(c.costList.begin(), c.costList.end(), alwaysPayable);
            });
        if (!anyAlways)
            error(event.Source, "selectsData",
                  "no choice can always be taken; give one choice an empty costList or a cost that can "
                  "always be paid");
        // A lost roll only shows defeatInfo: a defeatList would promise what never happens.
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (!choices[i].defeatList.empty())
                error(event.Source, "selectsData[" + std::to_string(i) + "].defeatList",
                      "never applied; say in defeatInfo only what a lost roll does (nothing)");
    }

    void checkLevelPays(const Sourced<LevelData>& level) {
        const auto& r = level.Record;
        for (auto [field, value] : {std::pair{"coinBase", r.coinBase}, std::pair{"coinPerLayer", r.coinPerLayer},
                                    std::pair{"videoCoin", r.videoCoin}})
            if (value < 0)
                error(level.Source, field, std::to_string(value) + " would take coins; give 0 or more");
        if (r.lossCoinPercent < 0 || r.lossCoinPercent > 100)
            error(level.Source, "lossCoinPercent", std::to_string(r.lossCoinPercent) + " is outside 0..100");
    }

    // Tiers open one after another from 1, each says its rule and pays more than the one below.
    void checkTiers(const std::vector<Sourced<TierData>>& tiers, const std::set<int>& ids) {
        const int count = static_cast<int>(tiers.size());
        for (int id = 1; id <= count; ++id)
            if (!ids.contains(id))
                error("data/TierData", "id",
                      "no tier has id " + std::to_string(id) + "; tier ids must run 1..N without gaps");
        std::map<int, const Sourced<TierData>*> byId;
        for (auto& t : tiers) {
            byId[t.Record.id] = &t;
            if (t.Record.describe.empty())
                error(t.Source, "describe", "empty; the home screen tells the tier's rule in this line");
            if (t.Record.amount <= 0)
                error(t.Source, "amount", std::to_string(t.Record.amount) + " adds nothing; give 1 or more");
        }
        int below = 100;
        for (auto& [id, t] : byId) {
            if (t->Record.rewardPercent <= below)
                error(t->Source, "rewardPercent",
                      std::to_string(t->Record.rewardPercent) + " is not more than the tier below pays (" +
                          std::to_string(below) + ")");
            below = std::max(below, t->Record.rewardPercent);
        }
    }

    std::vector<std::string>& errors;
};

}  // namespace

bool ContentRules::Check(const ContentRecords& records, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    Rules(errors).Run(records);
    return errors.size() == before;
}

const char* ContentRules::IdField(std::string_view kind) {
    return kind == Engine::TypeName<RandomEvent::RandomEventData>() ? "eventId" : "id";
}

}  // namespace Runtime::Data
