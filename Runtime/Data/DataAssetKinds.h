#pragma once
#include <string>
#include <string_view>

namespace Runtime::Data {

// Makes the game's data records loadable as asset kinds. The kind name of each record is its
// class name ("LevelData", "SkillData", ...), which is also the folder of its files in content/.
class DataAssetKinds {
  public:
    DataAssetKinds() = delete;

    // Registers every record kind with the engine's asset kind registry. A static registrar calls
    // it at start-up; calling it again only replaces the same factories.
    static void RegisterAll();

    // Reads one record from JSON text; bad JSON or a mistyped member raises Engine::FormatError
    // whose message starts with the address. Defined for the registered record types only.
    template <class T>
    static T Parse(std::string_view address, std::string_view text);
};

}  // namespace Runtime::Data
