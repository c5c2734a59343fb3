#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
// Out of line so that controls' headers need not include the log.
void LogListenerException(const std::string& owner, const std::exception& error);
}  // namespace Detail

// Ordered listeners of a control (clicks, value changes). An exception escaping one listener
// is logged with the owner's name and the next listener still runs.
template <class... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        entries.push_back({nextId, std::move(listener)});
        return nextId++;
    }
    void Remove(int id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries.clear(); }
    std::size_t Count() const { return entries.size(); }

    void Invoke(const std::string& owner, Args... args) {
        auto snapshot = entries;  // a listener may add or remove listeners
        for (auto& entry : snapshot) {
            try {
                entry.listener(args...);
            } catch (const std::exception& error) {
                Detail::LogListenerException(owner, error);
            }
        }
    }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

}  // namespace Engine
