/*
 * Routes a message to the engine's debug call for its log type. EditorLog adds a check of the
 * running mode and then goes through Log.
 */
#include "Runtime/Utils/LogUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Runtime::Utils {

void LogUtil::Log(std::string_view message, Engine::LogType logType) {
    switch (logType) {
        case Engine::LogType::Error:
            Engine::Debug::LogError(message);
            break;
        case Engine::LogType::Assert:
            Engine::Debug::LogAssertion(message);
            break;
        case Engine::LogType::Warning:
            Engine::Debug::LogWarning(message);
            break;
        // Plain messages land here, as does a type without a case, so no message is dropped.
        default:
            Engine::Debug::Log(message);
            break;
    }
}

void LogUtil::EditorLog(std::string_view message, Engine::LogType logType) {
    if (Engine::Application::IsEditor())
        Log(message, logType);
}

// Owner "Shop" and message "empty" give "Shop:empty", with no space added.
std::string LogUtil::Prefixed(std::string_view owner, std::string_view message) {
    std::string text(owner);
    text += ':';
    text += message;
    return text;
}

}  // namespace Runtime::Utils
