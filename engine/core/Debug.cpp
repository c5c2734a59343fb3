/*
 * Funnels each kind of log message through Write, which echoes it to the console and then hands it
 * to the receivers in the order they were added. The list and the echo flag are function statics,
 * so logging works even during static initialisation.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct ReceiverEntry {
    int id;
    Debug::Receiver receiver;
};

std::vector<ReceiverEntry>& Receivers() {
    static std::vector<ReceiverEntry> receivers;
    return receivers;
}

bool& EchoFlag() {
    static bool echo = true;
    return echo;
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogAssertion(std::string_view message) {
    Write(LogType::Assert, message);
}

void Debug::LogException(std::string_view owner, const std::exception& error) {
    std::string text = std::string(owner) + ": " + error.what();
    Write(LogType::Exception, text);
}

void Debug::Write(LogType type, std::string_view message) {
    // A string_view need not end in a null, which the %s below relies on.
    std::string text(message);
    if (EchoFlag()) {
        FILE* out = type == LogType::Log ? stdout : stderr;
        if (type == LogType::Log)
            std::fprintf(out, "%s\n", text.c_str());
        else
            std::fprintf(out, "[%s] %s\n", LogTypeName(type), text.c_str());
        // Flushing each message keeps it from being lost in the buffer if the process crashes.
        std::fflush(out);
    }
    // A receiver may add or remove receivers; walk a snapshot.
    auto snapshot = Receivers();
    // A receiver removed during this loop still gets the current message; one added gets only
    // later ones.
    for (auto& entry : snapshot) entry.receiver(text, std::string(), type);
}

int Debug::AddReceiver(Receiver receiver) {
    // Ids are not reused, so removing a stale id does nothing.
    static int nextId = 1;
    Receivers().push_back({nextId, std::move(receiver)});
    return nextId++;
}

void Debug::RemoveReceiver(int id) {
    auto& list = Receivers();
    std::erase_if(list, [id](const ReceiverEntry& e) { return e.id == id; });
}

void Debug::SetEcho(bool on) {
    EchoFlag() = on;
}
bool Debug::Echo() {
    return EchoFlag();
}

}  // namespace Engine
