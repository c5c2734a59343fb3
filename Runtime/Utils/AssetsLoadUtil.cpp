/*
 * Fetches the default asset package and makes scene objects from the templates in it.
 * LoadSceneObject does so at once, while LoadSceneObjectSync is a routine that suspends until the
 * load is done. Both end without an instance when the package or the template is missing.
 */
#include "Runtime/Utils/AssetsLoadUtil.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/Debug.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace Runtime::Utils {

std::shared_ptr<Engine::AssetPackage> AssetsLoadUtil::Package() {
    auto package = Engine::AssetSystem::DefaultPackage();
    if (!package)
        Engine::Debug::LogError("AssetsLoadUtil: no default asset package is set");
    return package;
}

Engine::Ref<Engine::SceneObject> AssetsLoadUtil::LoadSceneObject(const std::string& key,
                                                                 const std::string& name,
                                                                 Engine::SceneObject* parent) {
    auto objectTemplate = LoadAsset<Engine::ObjectTemplate>(key);
    if (!objectTemplate)
        return {};
    return &Engine::Instantiate(*objectTemplate, parent, name);
}

Engine::Routine AssetsLoadUtil::LoadSceneObjectSync(std::string key, std::string name,
                                                    Engine::Ref<Engine::SceneObject> parent) {
    // Remembered before the wait, because afterwards an empty parent could mean either that none
    // was given, where a root instance is wanted, or that it was destroyed meanwhile, where
    // nothing may be created.
    const bool hasParent = static_cast<bool>(parent);
    auto package = Package();
    if (!package)
        co_return;
    auto operation = package->LoadAssetAsync(key);
    co_await *operation;
    auto objectTemplate = operation->ResultAs<Engine::ObjectTemplate>();
    // A parent destroyed while the load ran must not turn the instance into a scene root.
    if (!objectTemplate || (hasParent && !parent))
        co_return;
    Engine::Instantiate(*objectTemplate, parent.Get(), name);
}

}  // namespace Runtime::Utils
