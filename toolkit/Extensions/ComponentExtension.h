#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Quenda::Toolkit::Extensions {

struct ComponentExtension {
    // The T on the component's scene object, added first when there is none.
    template <class T>
    static T& GetOrAddComponent(Engine::Component& component) {
        Engine::SceneObject& object = component.GetSceneObject();
        if (T* existing = object.GetComponent<T>())
            return *existing;
        return object.AddComponent<T>();
    }
};

}  // namespace Quenda::Toolkit::Extensions
