/*
 * Writes a run's outcome as one line of JSON and reads it back. Fields that often stay empty are
 * left out when writing and get their defaults when reading, while the others must be present. The
 * two directions share key names, status words and the order inside the small arrays, so they have
 * to be changed together.
 */
#include "Runtime/Simulation/RunOutcome.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace Runtime::Simulation {

const char* RunOutcome::StatusName(Status status) {
    switch (status) {
        case Status::Finished:
            return "finished";
        case Status::Crashed:
            return "crashed";
        case Status::Stalled:
            return "stalled";
        case Status::Failed:
            return "failed";
    }
    // Reached only by a value outside the enum.
    return "failed";
}

// ordered_json keeps the keys in the order they are set here. dump without an indent puts no line
// breaks in and escapes those inside strings, so the result is a single line; it throws if a
// string is not valid UTF-8.
std::string RunOutcome::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["seed"] = Seed;
    j["profession"] = Profession;
    if (!ProfessionName.empty())
        j["professionName"] = ProfessionName;
    j["level"] = Level;
    j["status"] = StatusName(RunStatus);
    if (!Problem.empty())
        j["problem"] = Problem;
    j["won"] = Won;
    j["layers"] = LayersReached;
    j["nodes"] = Nodes;
    j["copper"] = CopperEarned;
    j["coins"] = CoinsPaid;
    j["seconds"] = GameSeconds;
    j["endedBy"] = EndedBy;
    j["skills"] = SkillsBought;
    if (Forgone != 0)
        j["forgone"] = Forgone;
    if (!Policy.empty())
        j["policy"] = Policy;
    if (!EventChoices.empty()) {
        // This reference is used up before another key is added: ordered_json keeps its members in
        // a vector, and adding one may move them.
        auto& events = j["events"] = nlohmann::ordered_json::array();
        // Choice 1 of 3 in an event "well" becomes ["well",1,3].
        for (const auto& e : EventChoices) events.push_back({e.Event, e.Choice, e.Choices});
    }
    if (!Session.empty()) {
        // Compact: one array per run, a 100-run session stays a short line.
        auto& runs = j["session"] = nlohmann::ordered_json::array();
        // A won run at level 2, tier 0, paying 30 with 45 held becomes [2,0,1,30,45].
        for (const auto& r : Session) runs.push_back({r.Level, r.Tier, r.Won ? 1 : 0, r.CoinsPaid, r.CoinsHeld});
    }
    return j.dump();
}

RunOutcome RunOutcome::FromJsonLine(const std::string& line) {
    try {
        auto j = nlohmann::json::parse(line);
        RunOutcome o;
        o.Seed = j.at("seed").get<std::uint64_t>();
        o.Profession = j.at("profession").get<int>();
        o.ProfessionName = j.value("professionName", "");
        o.Level = j.at("level").get<int>();
        std::string status = j.at("status").get<std::string>();
        // An unknown word counts as Failed, so its figures are not mistaken for those of a
        // finished run.
        o.RunStatus = status == "finished"  ? Status::Finished
                      : status == "crashed" ? Status::Crashed
                      : status == "stalled" ? Status::Stalled
                                            : Status::Failed;
        o.Problem = j.value("problem", "");
        o.Won = j.at("won").get<bool>();
        o.LayersReached = j.at("layers").get<int>();
        o.Nodes = j.at("nodes").get<int>();
        o.CopperEarned = j.at("copper").get<int>();
        o.CoinsPaid = j.at("coins").get<int>();
        o.GameSeconds = j.at("seconds").get<double>();
        o.EndedBy = j.at("endedBy").get<std::string>();
        o.SkillsBought = j.at("skills").get<std::vector<std::string>>();
        o.Forgone = j.value("forgone", 0);
        o.Policy = j.value("policy", "");
        if (j.contains("events"))
            for (const auto& e : j.at("events"))
                o.EventChoices.push_back({e.at(0).get<std::string>(), e.at(1).get<int>(), e.at(2).get<int>()});
        if (j.contains("session"))
            for (const auto& r : j.at("session"))
                o.Session.push_back({r.at(0).get<int>(), r.at(1).get<int>(), r.at(2).get<int>() != 0,
                                     r.at(3).get<int>(), r.at(4).get<int>()});
        return o;
    } catch (const nlohmann::json::exception& e) {
        // Broken JSON, a missing key and a value of the wrong type all arrive as this base class,
        // so callers have one error to catch.
        throw Engine::FormatError(std::string("not a run outcome: ") + e.what());
    }
}

}  // namespace Runtime::Simulation
