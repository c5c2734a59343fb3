/*
 * Accepts a message, its stack trace and type, discarding all three.
 */
#include "Runtime/Utils/ObserveUtil.h"

namespace Runtime::Utils {

void ObserveUtil::ObserveError(const std::string&, const std::string&, Engine::LogType) {}

}  // namespace Runtime::Utils
