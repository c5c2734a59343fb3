#pragma once
// The kinds of log message, apart from the log itself so that headers naming a kind stay light.

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

}  // namespace Engine
