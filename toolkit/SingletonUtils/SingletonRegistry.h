#pragma once
#include <functional>
#include <vector>

namespace Quenda::Toolkit::SingletonUtils {

// Remembers how to dispose every plain singleton created so far, so a test can start from a
// process without any (the game itself never disposes its singletons).
class SingletonRegistry {
  public:
    static void Track(void (*dispose)());
    // Disposes every tracked singleton, the most recently created first.
    static void DisposeAll();

  private:
    static std::vector<void (*)()>& Disposers();
};

}  // namespace Quenda::Toolkit::SingletonUtils
