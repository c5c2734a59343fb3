#pragma once
// The rules every set of game records keeps: ids unique and every reference resolving (a level's
// nodes, an enemy's skills and model, a skill's buffs, a profession's upgrades and model), and what each
// record needs to be played at all (a level's nodes and pay, an enemy's hit points, an event's way out, a
// tier's line and its reward above the tier below). The packer
// checks the content with them before packing, and the game checks the records it loaded before
// start-up goes on, so neither a bad file nor a resealed bundle reaches a fight.
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/EnemyConfig.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/Profession/ProfessionConfig.h"
#include "Runtime/Data/Profession/ProfessionUpgradeConfig.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Data/TierData.h"

namespace Runtime::Data {

// A record with where it came from: a file of content/ or an address of the package.
template <class T>
struct Sourced {
    std::string Source;
    T Record;
};

struct ContentRecords {
    std::vector<Sourced<LevelData>> Levels;
    std::vector<Sourced<Profession::ProfessionUpgradeConfig>> Upgrades;
    std::vector<Sourced<Profession::ProfessionConfig>> Professions;
    std::vector<Sourced<EnemyConfig>> Enemies;
    std::vector<Sourced<Skills::SkillData>> Skills;
    std::vector<Sourced<Buffs::BuffConfig>> Buffs;
    std::vector<Sourced<RandomEvent::RandomEventData>> Events;
    // The role models' addresses ("Unit007"), each from its template.
    std::vector<Sourced<std::string>> Models;
    std::vector<Sourced<TierData>> Tiers;
};

class ContentRules {
  public:
    // The address through which the game finds each kind's bundle of records.
    static constexpr const char* LevelsAddress = "Level0";
    static constexpr const char* UpgradesAddress = "ProfessionUpgradeConfig1";
    static constexpr const char* ProfessionsAddress = "Profession1";
    static constexpr const char* EnemiesAddress = "Enemy1";
    static constexpr const char* SkillsAddress = "Skill1";
    static constexpr const char* BuffsAddress = "Buff1";
    static constexpr const char* EventsAddress = "Event1";
    // Every role model template shares the bundle of this one.
    static constexpr const char* ModelsAddress = "Unit000";
    static constexpr const char* TiersAddress = "Tier1";

    // Appends "<source>: <field>: <problem>" for every rule broken; true when none was.
    static bool Check(const ContentRecords& records, std::vector<std::string>& errors);
    // The record field that holds a kind's id ("eventId" for events, else "id").
    static const char* IdField(std::string_view kind);
};

}  // namespace Runtime::Data
