#pragma once
#include <functional>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Quenda::Toolkit::Extensions {

// Helpers over the scene hierarchy. Paths are child paths with "/" between names, relative to
// the given transform. A path that names nothing gives nullptr; callers fail on first use.
struct TransformExtensions {
    // Adds a new T to the child at `path`, even when it already has one.
    template <class T>
    static T* FindAdd(Engine::Transform& transform, std::string_view path) {
        Engine::SceneObject* child = transform.GetSceneObject().Find(path);
        return child ? &child->AddComponent<T>() : nullptr;
    }

    template <class T>
    static T* FindGet(Engine::Transform& transform, std::string_view path) {
        Engine::SceneObject* child = transform.GetSceneObject().Find(path);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // The first T of the child at `path` or of its descendants, depth first (inactive ones too).
    template <class T>
    static T* FindGetInChildren(Engine::Transform& transform, std::string_view path) {
        Engine::SceneObject* child = transform.GetSceneObject().Find(path);
        return child ? child->GetComponentInChildren<T>(true) : nullptr;
    }

    // Every direct child in hierarchy order; with recursion each child's own children follow it
    // at once, depth first, before its next sibling.
    static void FuncChildren(Engine::Transform& transform,
                             const std::function<void(Engine::Transform&)>& action, bool isRecursion);
    // Every direct child is destroyed after `duration` seconds of game time.
    static void DestroyChildren(Engine::Transform& transform, float duration);
    static void DestroyChildrenImmediate(Engine::Transform& transform);
};

}  // namespace Quenda::Toolkit::Extensions
