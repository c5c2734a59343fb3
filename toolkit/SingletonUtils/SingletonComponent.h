#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "toolkit/SingletonUtils/ISingleton.h"
#include "toolkit/SingletonUtils/ISingletonComponent.h"

namespace Quenda::Toolkit::SingletonUtils {

namespace Detail {
// Out of line so that every singleton's users need not include the log.
void LogSingletonAssertion(std::string_view condition);
// Creates the scene object "<typeName> (Singleton)" in the current world, then the component
// from make on it; returns the component.
Engine::Component& CreateSingletonObject(std::string_view typeName,
                                         std::unique_ptr<Engine::Component> (*make)());
}  // namespace Detail

// A component with one live instance per type, found in the loaded scenes or created on a new
// scene object named "<Class> (Singleton)". T derives from SingletonComponent<T> and names
// itself with ENGINE_COMPONENT. The base creation and destruction steps always run first; a
// subclass adds its own work in OnCreated / OnDestroyed.
template <class T>
class SingletonComponent : public Engine::Behaviour, public ISingletonComponent, public ISingleton {
  public:
    static T& Instance() {
        if (T* live = instance.Get())
            return *live;
        std::lock_guard guard(lock);
        if (T* live = instance.Get())
            return *live;
        auto& world = Engine::World::Current();
        if (T* found = world.FindObjectOfType<T>()) {
            instance = Engine::Ref<T>(found);
        } else {
            // Its creation step records it.
            T& created = static_cast<T&>(Detail::CreateSingletonObject(
                Engine::TypeName<T>(),
                +[]() -> std::unique_ptr<Engine::Component> { return std::make_unique<T>(); }));
            instance = Engine::Ref<T>(&created);
        }
        return *instance.Get();
    }

    // The live instance, or nullptr; never creates one.
    static T* Current() { return instance.Get(); }

    virtual void Dispose() { instance.Reset(); }
    void OnSingletonInit() override {}

  protected:
    virtual void OnCreated() {}
    virtual void OnDestroyed() {}

    void OnCreate() final {
        T* self = static_cast<T*>(this);
        if (instance && instance.Get() != self) {
            Engine::World::Current().Destroy(GetSceneObject());
        } else {
            instance = Engine::Ref<T>(self);
            if (!instance)
                Detail::LogSingletonAssertion("instance != null");
            instance->OnSingletonInit();
            if (!instance->IsDestroyOnLoad())
                Engine::World::Current().DontDestroyOnLoad(GetSceneObject());
        }
        OnCreated();
    }

    void OnDestroy() final {
        if (instance.Get() == static_cast<T*>(this))
            Dispose();
        OnDestroyed();
    }

  private:
    static inline Engine::Ref<T> instance;
    static inline std::recursive_mutex lock;
};

}  // namespace Quenda::Toolkit::SingletonUtils
