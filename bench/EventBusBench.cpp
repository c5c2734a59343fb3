// Cost of one message dispatch on the bus against calling the same handlers directly.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using Quenda::Toolkit::EventUtils::EventArgBase;
using Quenda::Toolkit::EventUtils::TypeEventSystem;

struct BenchEvent : EventArgBase {
    int Value = 1;
};

// GetLifetime exists for the bus: Subscribe receives the handler itself, while DirectLoop never
// asks for it. Keeping OnEvent out of line makes the direct loop pay for a real call per handler,
// so the baseline can't shrink to a few inlined additions.
struct BenchHandler {
    Engine::Lifetime lifetime;
    int sum = 0;
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    [[gnu::noinline]] void OnEvent(const BenchEvent& e) { sum += e.Value; }
};

// Each handler has its own heap allocation, so its address stays put while the vector grows and
// when it is returned.
std::vector<std::unique_ptr<BenchHandler>> MakeHandlers(int count) {
    std::vector<std::unique_ptr<BenchHandler>> handlers;
    for (int i = 0; i < count; ++i) handlers.push_back(std::make_unique<BenchHandler>());
    return handlers;
}

void DirectLoop(benchmark::State& state) {
    auto handlers = MakeHandlers(static_cast<int>(state.range(0)));
    BenchEvent event;
    for (auto _ : state) {
        // Makes the compiler treat the event as possibly changed, so Value is read again in each
        // iteration.
        benchmark::DoNotOptimize(event);
        for (auto& handler : handlers) handler->OnEvent(event);
        // Forces the sums out to memory, so the additions can't be merged across iterations.
        benchmark::ClobberMemory();
    }
}

void BusDispatch(benchmark::State& state) {
    // The bus is reached through a static Instance() that all benchmarks here share, so it is
    // disposed before the reference is taken, never while the loop uses it.
    TypeEventSystem::Dispose();
    auto& bus = TypeEventSystem::Instance();
    auto handlers = MakeHandlers(static_cast<int>(state.range(0)));
    for (auto& handler : handlers) bus.Subscribe<BenchEvent>(*handler, &BenchHandler::OnEvent);
    BenchEvent event;
    for (auto _ : state) {
        benchmark::DoNotOptimize(event);
        bus.TriggerEvent(event);
        benchmark::ClobberMemory();
    }
    // Runs while the handlers are still alive, since they are destroyed only when the function
    // returns.
    TypeEventSystem::Dispose();
}

// Sending a message nobody listens to.
void BusDispatchWithNoSubscribers(benchmark::State& state) {
    TypeEventSystem::Dispose();
    auto& bus = TypeEventSystem::Instance();
    BenchEvent event;
    for (auto _ : state) {
        benchmark::DoNotOptimize(event);
        bus.TriggerEvent(event);
    }
    TypeEventSystem::Dispose();
}

}  // namespace

BENCHMARK(DirectLoop)->Arg(1)->Arg(20);
BENCHMARK(BusDispatch)->Arg(1)->Arg(20);
BENCHMARK(BusDispatchWithNoSubscribers);
