#pragma once
#include <memory>

namespace Engine {

// A token that observers (event subscriptions, Refs) watch to learn that its owner is gone,
// without keeping the owner alive. Copying an owner gives the copy a token of its own.
class Lifetime {
  public:
    using Token = std::weak_ptr<const void>;

    Lifetime() : alive(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    Token Observe() const { return alive; }
    bool IsAlive() const { return alive != nullptr; }
    // Ends the owner's life before its destructor runs (destruction is marked or disposed).
    void End() { alive.reset(); }

  private:
    std::shared_ptr<char> alive;
};

// Anything that hands out Refs or subscribes to the bus exposes its token this way.
template <class T>
concept HasLifetime = requires(const T& t) {
    { t.GetLifetime() } -> std::convertible_to<const Lifetime&>;
};

}  // namespace Engine
