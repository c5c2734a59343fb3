// The costs every frame pays: resuming waiting routines and stepping behaviours.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

class Counter : public Engine::Behaviour {
  public:
    std::string_view ComponentTypeName() const override { return "Counter"; }
    int ticks = 0;

  protected:
    void OnUpdate() override { ++ticks; }
};

Engine::Routine EveryFrame(int& resumes) {
    for (;;) {
        ++resumes;
        co_await Engine::NextFrame();
    }
}

// One frame in which 1000 routines wake up and wait again.
void BM_Resume1000Routines(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Engine::Time::Reset();
    Engine::World world;
    auto& host = world.CreateObject("Host").AddComponent<Counter>();
    int resumes = 0;
    for (int i = 0; i < 1000; ++i) host.StartRoutine(EveryFrame(resumes));
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    state.counters["resumes/frame"] = benchmark::Counter(resumes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Resume1000Routines);

// One frame of the loop with 1000 behaviours on 100 objects of 10 each.
void BM_Frame1000Behaviours(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Engine::Time::Reset();
    Engine::World world;
    for (int o = 0; o < 100; ++o) {
        auto& object = world.CreateObject("Object");
        for (int b = 0; b < 10; ++b) object.AddComponent<Counter>();
    }
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_Frame1000Behaviours);

// The same 1000 behaviours stepped by a bare loop, for comparison.
void BM_Direct1000Updates(benchmark::State& state) {
    std::vector<std::unique_ptr<Counter>> counters;
    for (int i = 0; i < 1000; ++i) counters.push_back(std::make_unique<Counter>());
    for (auto _ : state)
        for (auto& c : counters) {
            ++c->ticks;
            benchmark::DoNotOptimize(c->ticks);
        }
}
BENCHMARK(BM_Direct1000Updates);

}  // namespace
