// Every data record's JSON: the same text read as each record kind the game loads.
#include <string>

#include "engine/assets/AssetKindRegistry.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kinds[] = {
        "LevelData",  "ProfessionUpgradeConfig", "ProfessionConfig", "EnemyConfig", "SkillData",
        "BuffConfig", "RandomEventData"};
    const auto bytes = Fuzz::Bytes(data, size);
    for (const char* kind : kinds)
        Fuzz::Expect([&] { Engine::AssetKindRegistry::Create(kind, "Fuzz", bytes); });
    return 0;
}
