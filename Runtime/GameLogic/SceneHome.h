#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class ObjectTemplate;
}

namespace Runtime::GameLogic {

// Builds the home scene when it starts: the home window below the desktop canvas, and a
// landscape chosen anew for the background.
class SceneHome : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.GameLogic", "SceneHome")

    // The start routine: runs when the scene starts.
    Engine::Routine Start();
    Engine::SceneObject* Window() const { return window.Get(); }

    void Configure(const Engine::TemplateFields& fields) override;

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    Engine::Ref<Engine::SceneObject> canvasDesktop;
    std::shared_ptr<Engine::ObjectTemplate> windowHandle;
    Engine::Ref<Engine::SceneObject> window;
};

}  // namespace Runtime::GameLogic
