#pragma once
#include <memory>

#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class ObjectTemplate;
}

namespace Runtime::GameLogic {

// Builds the battle scene when it starts: the battle managers in their fixed order, their data,
// the battle window, a saved run restored; then the run begins. It also saves and deletes the
// run save and leaves for home on the run's messages.
class SceneBattle : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.GameLogic", "SceneBattle")

    // The start routine: runs when the scene starts.
    Engine::Routine Start();
    void SetMangersParent();
    Engine::Routine PreLoad();
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& message);
    Engine::SceneObject* Window() const { return window.Get(); }
    bool Ready() const { return ready; }

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<Engine::ObjectTemplate> windowHandle;
    Engine::Ref<Engine::SceneObject> window;
    bool ready = false;
};

}  // namespace Runtime::GameLogic
