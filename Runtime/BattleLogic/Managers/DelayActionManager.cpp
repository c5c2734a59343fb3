#include "Runtime/BattleLogic/Managers/DelayActionManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Runtime::BattleLogic::Managers {

void DelayActionManager::SimpleTimer::Update(float delta) {
    DelayTime -= delta;
    if (DelayTime < 0) {
        // Copies: the release hands this timer back to the pool, which clears it.
        auto release = ReleaseAction;
        try {
            Action();
        } catch (...) {
            // A failing action is retired as well; left pending it would fail again every frame.
            if (release)
                release();
            throw;
        }
        if (release)
            release();
    }
}

DelayActionManager::DelayActionManager()
    : timerPool([] { return std::make_unique<SimpleTimer>(); }, {},
                [](SimpleTimer& timer) {
                    timer.Action = nullptr;
                    timer.ReleaseAction = nullptr;
                },
                {}, true, 10, 10000) {}

void DelayActionManager::DelayWork(int millisecond, std::function<void()> a) {
    SimpleTimer& timer = timerPool.Get();
    timers.push_back(&timer);
    timer.Action = std::move(a);
    timer.DelayTime = static_cast<float>(millisecond) / 1000.0f;
    SimpleTimer* self = &timer;
    timer.ReleaseAction = [this, self] { Retire(self); };
}

void DelayActionManager::Retire(SimpleTimer* timer) {
    auto it = std::find(timers.begin(), timers.end(), timer);
    if (it == timers.end())
        return;
    timers.erase(it);
    timerPool.Release(*timer);
}

void DelayActionManager::Advance(float delta) {
    // Timers added by an action join from the next step: this one walks a copy.
    current.insert(current.end(), timers.begin(), timers.end());
    struct Clear {
        std::vector<SimpleTimer*>& list;
        ~Clear() { list.clear(); }
    } clear{current};
    for (SimpleTimer* timer : current) timer->Update(delta);
}

void DelayActionManager::OnUpdate() {
    Advance(Engine::Time::DeltaTime());
}

}  // namespace Runtime::BattleLogic::Managers
