#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

// A node of the scene tree: name, active flag, transform, ordered children and components,
// layer. Owned by its parent, or by its scene when it is a root. Features live in components.
class SceneObject {
  public:
    explicit SceneObject(std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    const Lifetime& GetLifetime() const { return lifetime; }
    bool IsDestroyed() const { return !lifetime.IsAlive(); }
    bool IsDestroyMarked() const { return destroyMarked; }

    bool ActiveSelf() const { return active; }
    bool ActiveInHierarchy() const;
    // Activating an object runs the creation step of its behaviours that have not had it.
    void SetActive(bool on);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    SceneObject* Parent() const { return parent; }
    Scene* GetScene() const;
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& Child(std::size_t index) const { return *children.at(index); }
    std::size_t SiblingIndex() const;
    // Moves this object to the given place among its siblings (0: drawn first, behind them).
    void SetSiblingIndex(std::size_t index);
    // The descendant at a slash-separated path of child names ("HUD/Background"); nullptr if none.
    SceneObject* Find(std::string_view path) const;
    // Hierarchy path from the scene root, for messages.
    std::string Path() const;

    // Creates a child at the end of the children list.
    SceneObject& CreateChild(std::string childName);
    // Takes ownership of a detached object (a freshly built template) as the last child.
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
    // Moves this object under another parent (nullptr: a root of the same scene), keeping its
    // local values.
    void SetParent(SceneObject* newParent);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked)
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyMarked)
                out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return dynamic_cast<T*>(FindInChildren(&IsComponentOf<T>, includeInactive));
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        std::vector<Component*> found;
        FindAllInChildren(&IsComponentOf<T>, found, includeInactive);
        for (Component* component : found) out.push_back(dynamic_cast<T*>(component));
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }

  private:
    friend class World;
    friend class Scene;
    Component& Attach(std::unique_ptr<Component> component);
    // The tree searches behind GetComponent(s)InChildren and the world's FindObject(s)OfType.
    Component* FindInChildren(ComponentMatch match, bool includeInactive) const;
    void FindAllInChildren(ComponentMatch match, std::vector<Component*>& out, bool includeInactive) const;

    std::string name;
    bool active = true;
    bool destroyMarked = false;
    int layer = 0;
    Transform transform;
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Lifetime lifetime;
};

}  // namespace Engine
