// The balance simulator's throughput: whole simulated runs of the first level, each in a forked
// process as `game --simulate` plays them, one or two at a time. Items are runs, so the
// benchmark's rate is runs per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Simulation/SimulatedRun.h"
#include "Runtime/Simulation/SimulatedSession.h"
#include "Runtime/Simulation/Simulator.h"
#include "engine/assets/AssetSystem.h"
#include "engine/scene/Resources.h"

namespace {

using Runtime::Simulation::RunOutcome;
using Runtime::Simulation::SimulatedRun;
using Runtime::Simulation::Simulator;

constexpr int RunsPerIteration = 20;

void BM_SimulatedRuns(benchmark::State& state) {
    Engine::Resources::SetRoot(BENCH_SOURCE_DIR "/resources");
    Engine::AssetSystem::SetContentRoot(BENCH_SOURCE_DIR "/content");
    Engine::AssetSystem::SetBundleRoot(BENCH_BINARY_DIR "/bundles");
    std::vector<Simulator::Job> jobs;
    for (int seed = 1; seed <= RunsPerIteration; ++seed)
        jobs.push_back({static_cast<std::uint64_t>(seed), 1 + seed % 3, 0});
    const Simulator::Options options{.Jobs = static_cast<int>(state.range(0)), .RunTimeoutSeconds = 60};
    for (auto _ : state) {
        auto outcomes = Simulator::Run(jobs, options,
                                       [](const Simulator::Job& job) { return SimulatedRun::Play(job, 0); });
        for (const auto& o : outcomes)
            if (o.RunStatus != RunOutcome::Status::Finished)
                state.SkipWithError(o.Problem.c_str());
        benchmark::DoNotOptimize(outcomes);
    }
    state.SetItemsProcessed(state.iterations() * RunsPerIteration);
}
// Wall time: the runs are played by child processes, not by this one.
BENCHMARK(BM_SimulatedRuns)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One 50-run session for each profession and player, J sessions at a time; items are runs.
void BM_SessionsOfEveryPlayer(benchmark::State& state) {
    constexpr int Runs = 50;
    Engine::Resources::SetRoot(BENCH_SOURCE_DIR "/resources");
    Engine::AssetSystem::SetContentRoot(BENCH_SOURCE_DIR "/content");
    Engine::AssetSystem::SetBundleRoot(BENCH_BINARY_DIR "/bundles");
    using Style = Runtime::AutoPlay::PlayerPolicy::Style;
    std::vector<Simulator::Job> jobs;
    for (int profession = 1; profession <= 3; ++profession)
        for (Style policy : {Style::Novice, Style::Casual, Style::Expert}) jobs.push_back({1, profession, 0, policy});
    const Simulator::Options options{.Jobs = static_cast<int>(state.range(0)), .RunTimeoutSeconds = 600};
    for (auto _ : state) {
        auto outcomes = Simulator::Run(
            jobs, options, [](const Simulator::Job& job) { return Runtime::Simulation::SimulatedSession::Play(job, Runs); });
        for (const auto& o : outcomes)
            if (o.RunStatus != RunOutcome::Status::Finished)
                state.SkipWithError(o.Problem.c_str());
        benchmark::DoNotOptimize(outcomes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(jobs.size()) * Runs);
}
BENCHMARK(BM_SessionsOfEveryPlayer)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
