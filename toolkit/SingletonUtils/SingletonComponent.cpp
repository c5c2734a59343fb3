/*
 * The non-template part of component singletons: it logs failed assertions and builds the scene
 * object for a new instance.
 */
#include "toolkit/SingletonUtils/SingletonComponent.h"

#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"

namespace Quenda::Toolkit::SingletonUtils::Detail {

void LogSingletonAssertion(std::string_view condition) {
    Engine::Debug::LogAssertion(condition);
}

Engine::Component& CreateSingletonObject(std::string_view typeName,
                                         std::unique_ptr<Engine::Component> (*make)()) {
    Engine::SceneObject& object =
        Engine::World::Current().CreateObject(std::string(typeName) + " (Singleton)");
    // Instance() casts the returned component to T, so make must build exactly that type.
    return object.AddComponent(make());
}

}  // namespace Quenda::Toolkit::SingletonUtils::Detail
