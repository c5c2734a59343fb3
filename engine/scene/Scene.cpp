/*
 * Owns a scene's root objects and keeps their parent and scene links in step with the list.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}
Scene::~Scene() = default;

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    World::TreeChanged();
    object->parent = nullptr;
    // Only a root stores its scene; objects below find it through SceneObject::GetScene.
    object->scene = this;
    roots.push_back(std::move(object));
    return *roots.back();
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    World::TreeChanged();
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &object; });
    // An object that is not a root here stays untouched.
    if (it == roots.end())
        return nullptr;
    // Ownership must leave the slot before erase, which would otherwise destroy the object.
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots.erase(it);
    out->scene = nullptr;
    return out;
}

SceneObject* Scene::FindRoot(const std::string& rootName) const {
    // Destroyed roots can still be in the list and are passed over.
    for (auto& r : roots)
        if (r->Name() == rootName && !r->IsDestroyed())
            return r.get();
    return nullptr;
}

}  // namespace Engine
