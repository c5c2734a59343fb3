#pragma once
#include <memory>
#include <string>

#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class ObjectTemplate;
}

namespace Runtime::GameLogic {

// Builds the battle scene when it starts: the battle managers in their fixed order, their data,
// the battle window, a saved run restored; then the run begins. It also saves the run, ends it
// as one durable step, and leaves for home on the run's messages, or when the scene or the
// saved run cannot be built.
class SceneBattle : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.GameLogic", "SceneBattle")

    // The start routine: runs when the scene starts.
    Engine::Routine Start();
    // The battle managers, created in their fixed order under one "Managers" object, and the
    // run's record begun (its seed applied). Creating each instance subscribes it to the bus, so
    // this order is the listeners' order; the tests' battle fixture and the benchmarks build
    // their battles with it too.
    static Engine::SceneObject& CreateManagers();
    // Routine: the managers' data (models, enemies, skills, buffs, events, effects).
    static Engine::Routine PreLoad();
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& message);
    Engine::SceneObject* Window() const { return window.Get(); }
    bool Ready() const { return ready; }

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    void LeaveBroken(const std::string& reason);

    std::shared_ptr<Engine::ObjectTemplate> windowHandle;
    Engine::Ref<Engine::SceneObject> window;
    bool ready = false;
};

}  // namespace Runtime::GameLogic
