#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/LogType.h"

namespace Engine {

// The engine log. Every message goes to the registered receivers and, unless echo is off,
// to standard error (plain logs to standard output).
class Debug {
  public:
    using Receiver =
        std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    static void LogException(std::string_view owner, const std::exception& error);
    static void Write(LogType type, std::string_view message);

    // Returns an id for RemoveReceiver.
    static int AddReceiver(Receiver receiver);
    static void RemoveReceiver(int id);
    static void SetEcho(bool on);
    static bool Echo();
};

}  // namespace Engine
