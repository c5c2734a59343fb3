#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// A shared object of the game's own (the window, the score performer), loaded only by a process
// that needs it and kept to the end: what it registers and the objects it makes live as long.
class Module {
  public:
    // Loads the first of `candidates` that exists; null with `error` set when none loads.
    static void* Load(const std::vector<std::filesystem::path>& candidates, std::string& error);
};

}  // namespace Engine
