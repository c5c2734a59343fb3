#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"

namespace Runtime::Data {

// Damage of one source (an attack, a skill, a buff, by its record name), as a positive amount.
struct RunSource {
    std::string name;
    int value = 0;

    bool operator==(const RunSource&) const = default;
};

// A skill the hero owned at the end of a run; the name is kept so the history reads the same
// after the skill data changes.
struct RunSkill {
    int id = 0;
    std::string name;
    int level = 0;

    bool operator==(const RunSkill&) const = default;
};

// One run as the history keeps it: who played what, how far it went, what it paid, the seed
// that replays it and, for a lost run, what ended it.
struct RunRecord {
    ENGINE_TYPE_NAME("Runtime.Data", "RunRecord")

    int professionId = 0;
    std::string professionName;
    int levelId = 0;
    bool won = false;
    int layer = 0;      // nodes completed
    int nodeCount = 0;  // nodes of the level
    int copperEarned = 0;
    int coinPaid = 0;
    std::vector<RunSkill> skills;
    int seed = 0;
    std::int64_t finishedAt = 0;  // seconds since 1970, UTC
    int lengthSeconds = 0;        // real seconds played
    std::vector<RunSource> damageTaken;
    std::vector<RunSource> damageDealt;
    std::string enemyName;  // the last enemy the hero met
    RunSource finalBlow;    // the last hit the hero took
    int tier = 0;           // the tier beyond the last level played (0: none)

    bool operator==(const RunRecord&) const = default;

    // Adds `amount` to the source `name` of `sources`, appending it at its first appearance.
    static void AddTo(std::vector<RunSource>& sources, const std::string& name, int amount);

    // Limits no played run comes near; a stored record beyond them was edited or damaged.
    static constexpr int MaxLevelId = 999;
    static constexpr int MaxTier = 999;
    static constexpr int MaxNodeCount = 10000;
    static constexpr std::size_t MaxNameBytes = 96;  // 32 Chinese characters
    static constexpr std::size_t MaxListSize = 200;  // skills, or damage sources of one side

    // A record read from the store, checked: a number out of its range throws FormatError naming
    // the field; a name or list longer than any run makes is trimmed, with a line in `notes`.
    static RunRecord Bounded(RunRecord record, std::vector<std::string>& notes);

    // The stored list. Entries that cannot be read are skipped, each with a line in `dropped`;
    // text that is no list at all gives an empty list and one line. Trimmed entries are kept,
    // each trim with a line in `trimmed`.
    static std::vector<RunRecord> ReadList(std::string_view text, std::vector<std::string>& dropped,
                                           std::vector<std::string>& trimmed);
    static std::string WriteList(const std::vector<RunRecord>& records);
};

void to_json(nlohmann::ordered_json& json, const RunSource& value);
void from_json(const nlohmann::ordered_json& json, RunSource& value);
void to_json(nlohmann::ordered_json& json, const RunSkill& value);
void from_json(const nlohmann::ordered_json& json, RunSkill& value);
void to_json(nlohmann::ordered_json& json, const RunRecord& value);
void from_json(const nlohmann::ordered_json& json, RunRecord& value);

}  // namespace Runtime::Data
