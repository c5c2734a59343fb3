#pragma once
#include <optional>
#include <string>

namespace Runtime::GameLogic::Managers {

// Reads a stored run save the way its four owners will and checks it against the loaded
// content before any of them uses it: every key parses, the level still exists, the layer is a
// node of the saved level, every skill, enemy and event id exists, the hero lives and its model
// is a "Unit" template that exists, copper is not negative. A save that fails is damage.
class RunSaveCheck {
  public:
    struct Problem {
        std::string key;
        std::string reason;
    };
    // Needs the battle managers with their data loaded (the battle scene's PreLoad).
    static std::optional<Problem> Find();
};

}  // namespace Runtime::GameLogic::Managers
