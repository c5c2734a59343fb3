// The entry point of the window's module (WindowModule loads it and looks this name up).
#include <type_traits>

#include "engine/backend/WindowModule.h"
#include "engine/backend/sdl/SdlBackend.h"

extern "C" Engine::IBackend* EngineCreateWindowBackend(const Engine::SdlBackend::Options& options) {
    return new Engine::SdlBackend(options);
}

// The module and the game agree on the entry's type.
static_assert(std::is_same_v<decltype(&EngineCreateWindowBackend), Engine::WindowModule::Entry>);
