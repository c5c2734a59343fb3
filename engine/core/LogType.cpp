/*
 * Maps a log kind to a string literal, which callers need not free; a value outside the
 * enumeration yields "Log".
 */
#include "engine/core/LogType.h"

namespace Engine {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

}  // namespace Engine
