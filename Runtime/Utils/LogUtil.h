#pragma once
#include <string>
#include <string_view>

#include "engine/core/LogType.h"
#include "engine/core/TypeName.h"

namespace Runtime::Utils {

// The game's log. Log writes in every build; EditorLog only in development mode (--editor).
// The typed forms prefix the owner's class name and ":".
class LogUtil {
  public:
    static void Log(std::string_view message, Engine::LogType logType = Engine::LogType::Log);
    static void EditorLog(std::string_view message, Engine::LogType logType = Engine::LogType::Log);

    template <Engine::NamedType T>
    static void Log(std::string_view message, Engine::LogType logType = Engine::LogType::Log) {
        Log(Prefixed(Engine::TypeName<T>(), message), logType);
    }
    template <Engine::NamedType T>
    static void EditorLog(std::string_view message, Engine::LogType logType = Engine::LogType::Log) {
        EditorLog(Prefixed(Engine::TypeName<T>(), message), logType);
    }

  private:
    static std::string Prefixed(std::string_view owner, std::string_view message);
};

}  // namespace Runtime::Utils
