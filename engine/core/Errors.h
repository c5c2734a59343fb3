#pragma once
// Failures the game's rules call an error. The engine catches them at frame-step, routine,
// delayed-action and listener boundaries, logs them and goes on.
#include <stdexcept>
#include <string>

namespace Engine {

class NullReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class KeyNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class InvalidOperationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
