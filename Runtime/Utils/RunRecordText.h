#pragma once
#include <string>

#include "Runtime/Data/RunRecord.h"

namespace Runtime::Utils {

// The Chinese texts of a recorded run, shared by the summary, the history list and its details.
class RunRecordText {
  public:
    // "种子: 12345"
    // "难度N", the tier beyond the last level a run played.
    static std::string Tier(int tier);
    static std::string Seed(int seed);
    // One line of the history list: level, profession, outcome, progress and date.
    static std::string Line(const Data::RunRecord& record);
    // Why the run ended as it did: the blow that ended it and who dealt it (for a lost run), then
    // the damage the hero took and dealt, each source with its total, largest first.
    static std::string Why(const Data::RunRecord& record);
    // Everything the history keeps of the run, Why included.
    static std::string Details(const Data::RunRecord& record);
    // "2026-12-24 03:49" in local time.
    static std::string Date(std::int64_t secondsSince1970);
    // "4分05秒"
    static std::string Length(int seconds);
};

}  // namespace Runtime::Utils
