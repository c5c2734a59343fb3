#pragma once
#include <string>

#include "engine/core/LogType.h"

namespace Runtime::Utils {

// Receiver of every engine log message; the hook where crash reporting would go. It ignores
// what it receives.
class ObserveUtil {
  public:
    static void ObserveError(const std::string& condition, const std::string& stackTrace,
                             Engine::LogType type);
};

}  // namespace Runtime::Utils
