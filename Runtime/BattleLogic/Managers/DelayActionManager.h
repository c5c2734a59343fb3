#pragma once
#include <functional>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Runtime::BattleLogic::Managers {

// One-shot actions after a delay in milliseconds of scaled game time, so they follow the battle
// speed and stop while paused. Lives in the battle scene, created on first use; pending actions
// die with it.
class DelayActionManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<DelayActionManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "DelayActionManager")

    class SimpleTimer {
      public:
        std::function<void()> Action;
        std::function<void()> ReleaseAction;
        float DelayTime = 0;

        // Runs the action once the remaining time is strictly below zero.
        void Update(float delta);
    };

    DelayActionManager();

    void DelayWork(int millisecond, std::function<void()> a);
    // One frame step with the given scaled frame time; OnUpdate passes Time::DeltaTime().
    void Advance(float delta);

    std::size_t PendingCount() const { return timers.size(); }
    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnUpdate() override;

  private:
    void Retire(SimpleTimer* timer);

    Engine::ObjectPool<SimpleTimer> timerPool;
    std::vector<SimpleTimer*> timers;
    std::vector<SimpleTimer*> current;
};

}  // namespace Runtime::BattleLogic::Managers
