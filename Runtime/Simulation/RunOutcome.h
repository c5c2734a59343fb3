#pragma once
// What one simulated run, or one session of runs, comes to: the figures a designer compares
// across seeds. A run that crashed or stalled has no figures; it is counted as such, never as a
// loss.
#include <cstdint>
#include <string>
#include <vector>

namespace Runtime::Simulation {

struct RunOutcome {
    enum class Status { Finished, Crashed, Stalled, Failed };

    std::uint64_t Seed = 0;
    int Profession = 0;
    std::string ProfessionName;  // as the run history names it
    int Level = 0;
    Status RunStatus = Status::Finished;
    std::string Problem;  // what went wrong, for any status but Finished
    bool Won = false;
    int LayersReached = 0;  // nodes of the level passed
    int Nodes = 0;          // nodes the level has
    int CopperEarned = 0;
    int CoinsPaid = 0;
    double GameSeconds = 0;  // length of the run in game time at 1x
    std::string EndedBy;     // the enemy that won, for a lost run
    std::vector<std::string> SkillsBought;  // one name per purchase: a skill bought twice is there twice
    int Forgone = 0;  // the id of the skill passed over by --forgo, if one was
    std::string Policy;  // the player policy's name
    struct EventChoice {
        std::string Event;
        int Choice = 0;   // its place in the event's list, from 0
        int Choices = 0;  // how many the event offered
    };
    std::vector<EventChoice> EventChoices;  // in the order made

    // One run of a session, in the order played.
    struct SessionRun {
        int Level = 0;
        int Tier = 0;
        bool Won = false;
        int CoinsPaid = 0;  // the run's reward
        int CoinsHeld = 0;  // coins held when back home, before anything is spent
    };
    std::vector<SessionRun> Session;  // empty for a single run

    // One line of JSON, so a worker can hand it over a pipe.
    std::string ToJsonLine() const;
    // Throws Engine::FormatError for a line that is not an outcome.
    static RunOutcome FromJsonLine(const std::string& line);
    static const char* StatusName(Status status);
};

}  // namespace Runtime::Simulation
