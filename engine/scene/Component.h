#pragma once
#include <string>
#include <string_view>

#include "engine/core/Lifetime.h"

namespace Engine {

class SceneObject;
class Transform;
class TemplateFields;
class Behaviour;

// A part of one scene object, owned by it. Components that the templates name are registered
// by class name (ComponentRegistry); Configure receives their set-up fields.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& GetSceneObject() const { return *object; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    const Lifetime& GetLifetime() const { return lifetime; }
    bool IsDestroyed() const { return !lifetime.IsAlive(); }

    // The class name used in logs and templates.
    virtual std::string_view ComponentTypeName() const { return "Component"; }
    // Set-up fields from a template; references to other objects are already resolved.
    virtual void Configure(const TemplateFields& fields);

  private:
    friend class SceneObject;
    friend class World;
    SceneObject* object = nullptr;
    Behaviour* behaviour = nullptr;  // this component as a behaviour, found once at attachment
    Lifetime lifetime;
    bool destroyMarked = false;
};

// Whether a component is of a wanted type; lets the tree searches over a type live out of line.
using ComponentMatch = bool (*)(const Component&);
template <class T>
bool IsComponentOf(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

}  // namespace Engine
