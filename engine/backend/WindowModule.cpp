/*
 * Loads the window's module on first use and calls its entry point to make a back end that the
 * caller owns.
 */
#include "engine/backend/WindowModule.h"

#include <dlfcn.h>

#include "engine/platform/Module.h"

namespace Engine {

std::unique_ptr<IBackend> WindowModule::Create(const std::vector<std::filesystem::path>& candidates,
                                               const SdlBackend::Options& options, std::string& error) {
    // Set only once the lookup succeeds, so a failed call is tried afresh next time.
    static Entry entry = nullptr;
    if (!entry) {
        void* module = Module::Load(candidates, error);
        if (!module)
            return nullptr;
        entry = reinterpret_cast<Entry>(dlsym(module, EntryName));
        if (!entry) {
            error = std::string("The window's module has no ") + EntryName;
            return nullptr;
        }
    }
    error.clear();
    return std::unique_ptr<IBackend>(entry(options));
}

}  // namespace Engine
