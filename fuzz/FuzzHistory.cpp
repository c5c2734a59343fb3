// The stored run history: whatever the text, reading it keeps to the record limits, and every
// record it keeps can be shown and written back.
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Data/RunRecord.h"
#include "Runtime/Utils/RunRecordText.h"
#include "fuzz/FuzzInput.h"

using Runtime::Data::RunRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    std::vector<std::string> dropped, trimmed;
    const auto runs = RunRecord::ReadList(Fuzz::Text(data, size), dropped, trimmed);
    for (const auto& run : runs) {
        if (run.levelId < 0 || run.levelId > RunRecord::MaxLevelId || run.enemyName.size() > RunRecord::MaxNameBytes ||
            run.damageTaken.size() > RunRecord::MaxListSize || run.skills.size() > RunRecord::MaxListSize)
            std::abort();
        Runtime::Utils::RunRecordText::Line(run);
        Runtime::Utils::RunRecordText::Why(run);
        Runtime::Utils::RunRecordText::Details(run);
    }
    Fuzz::Expect([&] { RunRecord::WriteList(runs); });
    return 0;
}
