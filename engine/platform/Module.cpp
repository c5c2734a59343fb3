/*
 * Walks the candidate paths in order and opens the first regular file with dlopen, while the error
 * text collects the places that held none.
 */
#include "engine/platform/Module.h"

#include <dlfcn.h>

namespace Engine {

void* Module::Load(const std::vector<std::filesystem::path>& candidates, std::string& error) {
    error = (candidates.empty() ? std::string("The module") : candidates.front().filename().string()) +
            " is in none of these places:";
    for (const auto& path : candidates) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored)) {
            error += "\n  " + path.string();
            continue;
        }
        // RTLD_NOW makes an unresolved symbol fail here, not at a later call.
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            error.clear();
            return module;
        }
        // A file that exists but does not load ends the search; later candidates are not tried.
        const char* why = dlerror();
        error = "The module " + path.string() + " cannot be loaded: " + (why ? why : "");
        return nullptr;
    }
    return nullptr;
}

}  // namespace Engine
