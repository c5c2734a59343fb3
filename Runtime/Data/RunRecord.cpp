/*
 * Totals damage by source name and turns lists of runs into JSON text and back. ReadList parses
 * the text, converts each entry and passes it through Bounded, which throws on a number out of
 * range and shortens long names and lists. The throw is caught per entry, so one bad record costs
 * only itself. Rejections and trims are reported in separate lists, while WriteList applies none
 * of these checks.
 */
#include "Runtime/Data/RunRecord.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/IntMath.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data {

using Quenda::Toolkit::StorageUtils::Json;

// A field is stored only if listed here. RunRecord's conversion uses the two above it for its
// skills and damage sources.
QUENDA_JSON_DEFINE(RunSource, name, value)
QUENDA_JSON_DEFINE(RunSkill, id, name, level)
QUENDA_JSON_DEFINE(RunRecord, professionId, professionName, levelId, won, layer, nodeCount, copperEarned,
                   coinPaid, skills, seed, finishedAt, lengthSeconds, damageTaken, damageDealt, enemyName,
                   finalBlow, tier)

void RunRecord::AddTo(std::vector<RunSource>& sources, const std::string& name, int amount) {
    // Adding 5 and then 7 under one name leaves a single entry of 12, at the place where the name
    // first appeared.
    auto it =
        std::find_if(sources.begin(), sources.end(), [&](const RunSource& s) { return s.name == name; });
    if (it == sources.end())
        sources.push_back({name, amount});
    else
        it->value = Engine::IntMath::Add(it->value, amount);
}

namespace {

// The value is a long long so that the 64-bit finishedAt goes through the same check as the int
// fields.
void Require(bool inRange, const char* field, long long value, const std::string& range) {
    if (!inRange)
        throw Engine::FormatError(std::string(field) + ": " + std::to_string(value) + " is outside " + range);
}

// Cuts at a character boundary, so a trimmed name is still valid UTF-8.
void TrimName(std::string& name, const std::string& field, std::vector<std::string>& notes) {
    if (name.size() <= RunRecord::MaxNameBytes)
        return;
    // name[end] is the first byte to drop; while it is a continuation byte, the cut moves back to
    // that character's lead byte. One ASCII letter before 32 three-byte characters makes 97 bytes:
    // byte 96 is the third byte of the character starting at 94, so 94 bytes stay.
    std::size_t end = RunRecord::MaxNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    notes.push_back(field + ": a name of " + std::to_string(name.size()) + " bytes, kept the first " +
                    std::to_string(end));
    name.resize(end);
}

template <class T>
void TrimList(std::vector<T>& list, const char* field, std::vector<std::string>& notes) {
    if (list.size() <= RunRecord::MaxListSize)
        return;
    // Written before the resize, because the note reports the old size.
    notes.push_back(std::string(field) + ": " + std::to_string(list.size()) + " entries, kept the first " +
                    std::to_string(RunRecord::MaxListSize));
    list.resize(RunRecord::MaxListSize);
}

void BoundSources(std::vector<RunSource>& sources, const char* field, std::vector<std::string>& notes) {
    // Trimming comes first, so entries past the limit are dropped unchecked and a negative value
    // among them does not reject the record.
    TrimList(sources, field, notes);
    for (auto& source : sources) {
        Require(source.value >= 0, field, source.value, "0..2147483647");
        TrimName(source.name, field, notes);
    }
}

}  // namespace

RunRecord RunRecord::Bounded(RunRecord r, std::vector<std::string>& notes) {
    const std::string upTo = "0..";
    Require(r.professionId >= 0, "professionId", r.professionId, "0..2147483647");
    Require(r.levelId >= 0 && r.levelId <= MaxLevelId, "levelId", r.levelId,
            upTo + std::to_string(MaxLevelId));
    Require(r.tier >= 0 && r.tier <= MaxTier, "tier", r.tier, upTo + std::to_string(MaxTier));
    Require(r.nodeCount >= 0 && r.nodeCount <= MaxNodeCount, "nodeCount", r.nodeCount,
            upTo + std::to_string(MaxNodeCount));
    // The upper limit is the record's own nodeCount, already checked above: 12 nodes allow layers
    // 0 to 12.
    Require(r.layer >= 0 && r.layer <= r.nodeCount, "layer", r.layer, upTo + std::to_string(r.nodeCount));
    Require(r.copperEarned >= 0, "copperEarned", r.copperEarned, "0..2147483647");
    Require(r.coinPaid >= 0, "coinPaid", r.coinPaid, "0..2147483647");
    Require(r.lengthSeconds >= 0, "lengthSeconds", r.lengthSeconds, "0..2147483647");
    Require(r.finishedAt >= 0, "finishedAt", r.finishedAt, "0 and later");
    TrimName(r.professionName, "professionName", notes);
    TrimName(r.enemyName, "enemyName", notes);
    TrimList(r.skills, "skills", notes);
    for (auto& skill : r.skills) {
        Require(skill.level >= 0, "skills", skill.level, "0..2147483647");
        TrimName(skill.name, "skills", notes);
    }
    BoundSources(r.damageTaken, "damageTaken", notes);
    BoundSources(r.damageDealt, "damageDealt", notes);
    Require(r.finalBlow.value >= 0, "finalBlow", r.finalBlow.value, "0..2147483647");
    TrimName(r.finalBlow.name, "finalBlow", notes);
    return r;
}

std::vector<RunRecord> RunRecord::ReadList(std::string_view text, std::vector<std::string>& problems,
                                           std::vector<std::string>& trimmed) {
    std::vector<RunRecord> records;
    if (text.empty())
        return records;
    // With exceptions off, malformed text gives a discarded value, which is not an array and so
    // takes the same path as valid JSON that is no list.
    Json list = Json::parse(text, nullptr, false);
    if (!list.is_array()) {
        problems.push_back("the history is not a list");
        return records;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            // Notes stay local until Bounded returns, so a rejected entry leaves only its problem
            // line. The index counts stored positions, and skipped entries do not shift it.
            std::vector<std::string> notes;
            records.push_back(Bounded(list[i].get<RunRecord>(), notes));
            for (auto& note : notes) trimmed.push_back("entry " + std::to_string(i) + ": " + note);
        } catch (const std::exception& error) {
            problems.push_back("entry " + std::to_string(i) + ": " + error.what());
        }
    }
    return records;
}

std::string RunRecord::WriteList(const std::vector<RunRecord>& records) {
    Json list = Json::array();
    for (const auto& record : records) list.push_back(record);
    // By default dump throws on invalid UTF-8, so one name cut inside a character would stop the
    // whole list from being written.
    return list.dump();
}

}  // namespace Runtime::Data
