#pragma once
// Start-up's look at the content before anything uses it: the addresses the game loads by name
// are in the package, every kind of record loads, and the records keep the content rules (every
// id a level, an enemy, a skill or a profession names resolves, every event has a way out). A
// bundle that passes its checksum can still have been edited and resealed; this is what keeps
// such content from stalling a fight later.
#include <string>
#include <vector>

namespace Engine {
class AssetPackage;
}

namespace Runtime::InitLogic {

class ContentCheck {
  public:
    struct Result {
        std::vector<std::string> Problems;  // "<address>: <field>: <problem>", empty when all is well
        std::string Bundle;                 // the bundle of the first problem, empty when none is known
        bool Ok() const { return Problems.empty(); }
    };

    static Result Run(Engine::AssetPackage& package);
};

}  // namespace Runtime::InitLogic
