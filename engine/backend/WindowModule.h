#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

namespace Engine {

// The window back end lives in a module of its own, loaded only when a window opens: a headless
// or simulated run never loads SDL and the libraries it pulls in (most of a bare start-up).
class WindowModule {
  public:
    // The name of the module's entry point, which makes an unopened SdlBackend.
    static constexpr const char* EntryName = "EngineCreateWindowBackend";
    using Entry = IBackend* (*)(const SdlBackend::Options&);

    // Loads the first of `candidates` that exists (once per process, see Module) and makes the
    // window; null with `error` set when no module loads.
    static std::unique_ptr<IBackend> Create(const std::vector<std::filesystem::path>& candidates,
                                            const SdlBackend::Options& options, std::string& error);
};

}  // namespace Engine
