/*
 * Visits or destroys the children of a transform, and on request visits the deeper descendants
 * too. Each method loops over handles that ChildrenOf copied beforehand and tests each one before
 * use, since an earlier step may have removed that child.
 */
#include "toolkit/Extensions/TransformExtensions.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/World.h"

namespace Quenda::Toolkit::Extensions {
namespace {
// The action may change the hierarchy; walk a snapshot of handles.
std::vector<Engine::Ref<Engine::SceneObject>> ChildrenOf(Engine::SceneObject& object) {
    std::vector<Engine::Ref<Engine::SceneObject>> out;
    for (auto& c : object.Children()) out.emplace_back(c.get());
    return out;
}
}  // namespace

void TransformExtensions::FuncChildren(Engine::Transform& transform,
                                       const std::function<void(Engine::Transform&)>& action,
                                       bool isRecursion) {
    for (auto& child : ChildrenOf(transform.GetSceneObject())) {
        if (!child)
            continue;
        action(child->GetTransform());
        // The action may have destroyed this child, so its handle is tested again. The nested call
        // takes its own snapshot now, so children the action has just added below this child are
        // visited too.
        if (isRecursion && child)
            FuncChildren(child->GetTransform(), action, true);
    }
}

void TransformExtensions::DestroyChildren(Engine::Transform& transform, float duration) {
    for (auto& child : ChildrenOf(transform.GetSceneObject()))
        if (child)
            Engine::World::Current().Destroy(*child, duration);
}

void TransformExtensions::DestroyChildrenImmediate(Engine::Transform& transform) {
    for (auto& child : ChildrenOf(transform.GetSceneObject()))
        if (child)
            Engine::World::Current().DestroyImmediate(*child);
}

}  // namespace Quenda::Toolkit::Extensions
