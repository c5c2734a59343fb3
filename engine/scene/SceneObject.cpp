/*
 * Maintains the scene tree: a parent owns its children, a scene owns its roots, and each child
 * points back to its parent. Changes to the tree, the active flags or the components are announced
 * through World::TreeChanged. The current world is also told when an object of a scene becomes
 * active or gains a component. Searches run depth first in child order and skip components marked
 * for destruction.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)), transform(*this) {}
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    // One inactive ancestor is enough to make the whole subtree below it inactive.
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->active)
            return false;
    return true;
}

void SceneObject::SetActive(bool on) {
    if (active == on)
        return;
    active = on;
    World::TreeChanged();
    // Under an inactive parent the flag is set but nothing is activated yet, so the world is not
    // told.
    if (on && ActiveInHierarchy() && GetScene() && World::HasCurrent())
        World::Current().OnActivated(*this);
}

Scene* SceneObject::GetScene() const {
    // Only a root holds the scene pointer, so climb to the top; a detached tree gives nullptr.
    const SceneObject* root = this;
    while (root->parent) root = root->parent;
    return root->scene;
}

std::size_t SceneObject::SiblingIndex() const {
    if (!parent)
        return 0;
    for (std::size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!parent)
        return;
    auto& siblings = parent->children;
    const std::size_t from = SiblingIndex();
    // An index past the end means the last place. This object is itself in the list, so size() - 1
    // cannot wrap.
    index = std::min(index, siblings.size() - 1);
    if (index == from)
        return;
    World::TreeChanged();
    // The index counts places after the removal: in [A, B, C], moving A to 2 leaves [B, C] and
    // inserts at the end, giving [B, C, A].
    std::unique_ptr<SceneObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives this object.
        if (part.empty())
            continue;
        const SceneObject* next = nullptr;
        // When living siblings share a name, the first one in child order is found.
        for (auto& child : current->children)
            if (child->name == part && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string out = name;
    for (const SceneObject* p = parent; p; p = p->parent) out = p->name + "/" + out;
    return out;
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    World::TreeChanged();
    auto child = std::make_unique<SceneObject>(std::move(childName));
    child->parent = this;
    children.push_back(std::move(child));
    return *children.back();
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    World::TreeChanged();
    child->parent = this;
    child->scene = nullptr;
    children.push_back(std::move(child));
    return *children.back();
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent)
        return;
    World::TreeChanged();
    // Walks up from the new parent before anything is moved; a cycle would cut the subtree off
    // from its owner.
    for (SceneObject* p = newParent; p; p = p->parent)
        if (p == this)
            throw InvalidOperationError("Cannot make '" + name + "' a child of its own descendant.");
    std::unique_ptr<SceneObject> self;
    // Taken before the object leaves its old place; the branch that makes it a root needs it.
    Scene* ownScene = GetScene();
    if (parent) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene) {
        self = scene->ReleaseRoot(*this);
    }
    if (!self)
        throw InvalidOperationError("'" + name + "' is not owned by a parent or a scene.");
    // The parent pointer still leads to the old parent here, so this is the state before the move.
    bool wasActive = ActiveInHierarchy();
    transform.Touch();
    if (newParent) {
        parent = newParent;
        scene = nullptr;
        newParent->children.push_back(std::move(self));
    } else {
        ownScene->AddRoot(std::move(self));
    }
    if (!wasActive && ActiveInHierarchy() && GetScene() && World::HasCurrent())
        World::Current().OnActivated(*this);
}

Component* SceneObject::FindInChildren(ComponentMatch match, bool includeInactive) const {
    // Checked again at each level of the recursion, which leaves out inactive subtrees.
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    for (auto& c : components)
        if (!c->destroyMarked && match(*c))
            return c.get();
    for (auto& child : children)
        if (Component* found = child->FindInChildren(match, includeInactive))
            return found;
    return nullptr;
}

void SceneObject::FindAllInChildren(ComponentMatch match, std::vector<Component*>& out,
                                    bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
        return;
    for (auto& c : components)
        if (!c->destroyMarked && match(*c))
            out.push_back(c.get());
    for (auto& child : children) child->FindAllInChildren(match, out, includeInactive);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    World::TreeChanged();
    component->object = this;
    // Worked out once here; null for a component that is not a Behaviour.
    component->behaviour = dynamic_cast<Behaviour*>(component.get());
    components.push_back(std::move(component));
    Component& added = *components.back();
    // A component added to an object outside a scene is not announced here.
    if (GetScene() && World::HasCurrent())
        World::Current().OnComponentAttached(added);
    return added;
}

}  // namespace Engine
