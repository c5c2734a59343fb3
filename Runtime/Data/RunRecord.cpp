/*
 * Reads and writes the run history as a JSON array and sums amounts by source name. Reading
 * handles each entry separately, so one damaged run does not cost the player the others.
 */
#include "Runtime/Data/RunRecord.h"

#include <algorithm>

#include "engine/core/IntMath.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data {

using Quenda::Toolkit::StorageUtils::Json;

QUENDA_JSON_DEFINE(RunSource, name, value)
QUENDA_JSON_DEFINE(RunSkill, id, name, level)
QUENDA_JSON_DEFINE(RunRecord, professionId, professionName, levelId, won, layer, nodeCount, copperEarned,
                   coinPaid, skills, seed, finishedAt, lengthSeconds, damageTaken, damageDealt, enemyName,
                   finalBlow)

void RunRecord::AddTo(std::vector<RunSource>& sources, const std::string& name, int amount) {
    // Two calls for the same name with 5 and 7 leave one source of 12; sources keep the order of
    // their first appearance.
    auto it =
        std::find_if(sources.begin(), sources.end(), [&](const RunSource& s) { return s.name == name; });
    if (it == sources.end())
        sources.push_back({name, amount});
    else
        it->value = Engine::IntMath::Add(it->value, amount);
}

std::vector<RunRecord> RunRecord::ReadList(std::string_view text, std::vector<std::string>& problems) {
    std::vector<RunRecord> records;
    // Returns before parsing, since the parser would reject empty text and it would be reported as
    // a problem.
    if (text.empty())
        return records;
    // The last argument turns parse exceptions off; broken text gives a discarded value, which the
    // array check below catches.
    Json list = Json::parse(text, nullptr, false);
    if (!list.is_array()) {
        problems.push_back("the history is not a list");
        return records;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A record is appended only after its whole conversion succeeds. The reported index counts
        // from 0.
        try {
            records.push_back(list[i].get<RunRecord>());
        } catch (const std::exception& error) {
            problems.push_back("entry " + std::to_string(i) + ": " + error.what());
        }
    }
    return records;
}

std::string RunRecord::WriteList(const std::vector<RunRecord>& records) {
    // Starting from an array makes an empty history "[]" and not null, which ReadList would
    // report.
    Json list = Json::array();
    for (const auto& record : records) list.push_back(record);
    return list.dump();
}

}  // namespace Runtime::Data
