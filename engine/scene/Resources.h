#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/ObjectTemplate.h"

namespace Engine {

// Built-in templates shipped with the application in its resources folder (the loading
// window, the persistent background, the first scene), outside the asset package.
class Resources {
  public:
    static void SetRoot(std::filesystem::path folder);
    static const std::filesystem::path& Root();
    // The template "<root>/<name>.json"; nullptr with a logged error when missing or broken.
    static std::shared_ptr<ObjectTemplate> Load(const std::string& name);
    static std::shared_ptr<SceneTemplate> LoadScene(const std::string& name);
    static void ClearCache();
};

}  // namespace Engine
