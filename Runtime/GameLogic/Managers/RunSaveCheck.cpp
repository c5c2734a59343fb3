/*
 * Validates a stored run against the loaded levels, enemies, events, skills and model templates,
 * and reports the first thing that does not fit. Find runs one check per owning manager, and each
 * check reads that manager's keys straight from the store rather than from its live fields. A
 * failed check throws Damage, which Find turns into a Problem, so the checks can stop at any depth
 * without passing results back. Nothing is written or repaired here.
 */
#include "Runtime/GameLogic/Managers/RunSaveCheck.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattleEventManager.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Errors.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

namespace Runtime::GameLogic::Managers {

using namespace BattleLogic::Managers;
using Quenda::Toolkit::StorageUtils::IStorageUser;
using Quenda::Toolkit::StorageUtils::StorageExtensions;

namespace {

// A problem found while reading one key.
struct Damage {
    // The full storage key as built by GetKey, not the short name passed to the checks.
    std::string key;
    std::string reason;
};

// The nullopt default keeps an absent key apart from an unreadable one: absence returns empty and
// lets the caller decide, while a format error becomes Damage. Other exception types pass through.
template <class T>
std::optional<T> Read(const IStorageUser& owner, const char* key) {
    try {
        return StorageExtensions::GetObject<std::optional<T>>(&owner, key, std::nullopt);
    } catch (const Engine::FormatError& error) {
        throw Damage{StorageExtensions::GetKey(&owner, key), error.what()};
    }
}

// Being noreturn, it lets callers dereference an optional or pointer right after the test that
// calls it.
[[noreturn]] void Fail(const IStorageUser& owner, const char* key, std::string reason) {
    throw Damage{StorageExtensions::GetKey(&owner, key), std::move(reason)};
}

// An enum can hold a number that matches no member, and parsing alone need not notice. Converting
// to text and back succeeds only for a member with a name.
template <class E>
void RequireNamedKeys(const Quenda::Toolkit::OrderedMap<E, int>& map, const IStorageUser& owner,
                      const char* key) {
    for (const auto& [member, value] : map)
        if (!Engine::EnumFromString<E>(Engine::EnumToString(member)))
            Fail(owner, key, "no property has the number " + Engine::EnumToString(member));
}

bool IsModelKey(const std::string& key) {
    // The bare word "Unit" needs its own test, since all_of is true for an empty range. "Unit12"
    // passes; "Unit" and "Unit12x" do not.
    if (!key.starts_with("Unit") || key.size() == 4)
        return false;
    return std::all_of(key.begin() + 4, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CheckLevel(const BattleManager& battle) {
    auto level = Read<Data::LevelData>(battle, "levelData");
    if (!level)
        Fail(battle, "levelData", "missing");
    // Only the id is looked up in the loaded levels. The layer and node checks below use the saved
    // copy of the level, which may differ from the loaded one.
    if (!LevelManager::Instance().Levels().Find(level->id))
        Fail(battle, "levelData", "no level has the id " + std::to_string(level->id));
    // An absent layer counts as 0. A level with 10 nodes accepts 0 to 9, and one without nodes
    // fails for every layer.
    const int layer = StorageExtensions::GetInt(&battle, "currentLayer", 0);
    if (layer < 0 || layer >= static_cast<int>(level->levelNodes.size()))
        Fail(battle, "currentLayer",
             "layer " + std::to_string(layer) + " is not a node of level " + std::to_string(level->id));
    const auto& enemies = RoleManager::Instance().EnemiesData();
    const auto& events = BattleEventManager::Instance().RandomEventDatas();
    // All nodes are checked, including those before the current layer, so one stale id anywhere
    // rejects the save.
    for (const auto& node : level->levelNodes) {
        if (node.nodeIds.empty())
            Fail(battle, "levelData", "a node without ids");
        for (int id : node.nodeIds) {
            // Starts false so that a node type outside the four cases also ends in Fail.
            bool found = false;
            switch (node.nodeType) {
                case Data::LevelNodeType::Enemy:
                case Data::LevelNodeType::RandomEnemy:
                    found = std::any_of(enemies.begin(), enemies.end(), [id](auto& e) { return e.id == id; });
                    break;
                case Data::LevelNodeType::Event:
                case Data::LevelNodeType::RandomEvent:
                    found =
                        std::any_of(events.begin(), events.end(), [id](auto& e) { return e.eventId == id; });
                    break;
            }
            if (!found)
                Fail(battle, "levelData", "node id " + std::to_string(id) + " names nothing of its kind");
        }
    }
}

void CheckHero(const RoleManager& roles) {
    // Both maps are held to the same rules, and each may be absent independently of the other.
    for (const char* key : {"saveCurrent", "saveOrigin"}) {
        auto properties = Read<BattleLogic::Roles::Role::PropertyMap>(roles, key);
        if (!properties)
            continue;  // a missing map builds a new hero from the profession
        RequireNamedKeys(*properties, roles, key);
        // A saved map stands for the whole hero: without hit points the resumed fight never starts.
        const int* hp = properties->Find(Data::RolePropertyEnum::Hp);
        if (!hp)
            Fail(roles, key, "no hit points");
        if (*hp <= 0)
            Fail(roles, key, "hit points " + std::to_string(*hp));
    }
    const std::string model = StorageExtensions::GetString(&roles, "savePlayerModel", "");
    // An absent or empty model name is accepted and ends the hero check.
    if (model.empty())
        return;
    if (!IsModelKey(model))
        Fail(roles, "savePlayerModel", "'" + model + "' is not \"Unit\" followed by digits");
    auto package = Engine::AssetSystem::DefaultPackage();
    // Without a default package the template's existence cannot be tested, so only the form of the
    // name counts.
    if (package && !package->Contains(model))
        Fail(roles, "savePlayerModel", "no model template '" + model + "'");
}

void CheckSkills(const SkillManager& skills) {
    auto learned = Read<SkillManager::SkillLevels>(skills, "PlayerSkills");
    // Unlike the hero and player maps, this one must exist; an empty map passes.
    if (!learned)
        Fail(skills, "PlayerSkills", "missing");
    for (const auto& [id, times] : *learned) {
        const auto* data = skills.OriginSkills().Find(id);
        if (!data)
            Fail(skills, "PlayerSkills", "no skill has the id " + std::to_string(id));
        if (data->enemyOnly)
            Fail(skills, "PlayerSkills", "skill " + std::to_string(id) + " is an enemy's own, never the hero's");
        // An entry means the skill was learned at least once, so a count of 0 is damage too.
        if (times <= 0)
            Fail(skills, "PlayerSkills",
                 "skill " + std::to_string(id) + " learned " + std::to_string(times) + " times");
    }
}

void CheckPlayer(const BattlePlayerManager& player) {
    auto properties = Read<BattlePlayerManager::PropertyMap>(player, "playerProperties");
    // A missing property map is accepted, as is a map without copper; a copper value of 0 also
    // passes.
    if (!properties)
        return;
    RequireNamedKeys(*properties, player, "playerProperties");
    const int* copper = properties->Find(Data::PlayerPropertyEnum::Copper);
    if (copper && *copper < 0)
        Fail(player, "playerProperties", "copper " + std::to_string(*copper));
}

}  // namespace

std::optional<RunSaveCheck::Problem> RunSaveCheck::Find() {
    // The level comes first, and the first Damage skips the remaining checks, so a save with
    // several problems reports one. Only Damage is caught; other exceptions reach the caller.
    try {
        CheckLevel(BattleManager::Instance());
        CheckHero(RoleManager::Instance());
        CheckSkills(SkillManager::Instance());
        CheckPlayer(BattlePlayerManager::Instance());
    } catch (const Damage& damage) {
        return Problem{damage.key, damage.reason};
    }
    return std::nullopt;
}

}  // namespace Runtime::GameLogic::Managers
