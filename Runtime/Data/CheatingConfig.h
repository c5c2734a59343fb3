#pragma once
#include <functional>

namespace Runtime::Data {

// Debug hooks for tooling outside the game. Written only when running inside the editor;
// nothing in the game reads them.
class CheatingConfig {
  public:
    CheatingConfig() = delete;

    static inline bool ShowAllSkill = false;
    static inline float TimeScale = 1.0f;
    static inline std::function<void(bool)> ShowAllSkillAction;
    static inline std::function<void(float)> ChangeTimeAction;
};

}  // namespace Runtime::Data
