// The whole game as `game --headless --fast --autoplay` runs it: start-up from the first scene to
// the home screen, and frames of a fight with everything a real frame carries (the HUD, the
// battle log, effects, the window models and the bot), each next to its bare baseline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "engine/assets/BundleCipher.h"
#include "engine/assets/Checksum.h"
#include "engine/core/Application.h"
#include "engine/scene/World.h"

namespace {

using Runtime::BattleLogic::Managers::RoleManager;
using Runtime::BattleLogic::Managers::TurnManager;

void Statistics(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// From the first scene to the home window, signing in on the way as a new player does.
void BM_GameStartUpToHome(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        auto game = std::make_unique<Bench::HeadlessGame>(1);
        game->AddBot();
        if (!game->Booted()) {
            state.SkipWithError("the first scene did not load");
            break;
        }
        frames += game->StepUntil([&] { return game->AtHome(); }, 600);
        if (!game->AtHome()) {
            state.SkipWithError("the home screen never came");
            break;
        }
        state.PauseTiming();  // tearing the game down is not start-up
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameStartUpToHome)->Unit(benchmark::kMillisecond)->Apply(Statistics);

// The floor of start-up: reading every packed bundle, unscrambling it and checking its sum.
void BM_GameStartUpBaselineReadBundles(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(BENCH_BINARY_DIR "/bundles"))
        if (entry.path().extension() == ".bundle")
            files.push_back(entry.path());
    std::size_t bytesRead = 0;
    for (auto _ : state) {
        for (auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::span<std::byte> bytes(reinterpret_cast<std::byte*>(chars.data()), chars.size());
            Engine::BundleCipher::Apply(bytes, BUNDLE_KEY);
            benchmark::DoNotOptimize(Engine::Checksum::Crc32(bytes));
            bytesRead += chars.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytesRead));
}
BENCHMARK(BM_GameStartUpBaselineReadBundles)->Unit(benchmark::kMillisecond)->Apply(Statistics);

// Frames of the first fight in the real battle scene, as a headless run steps them or, `drawn`,
// as the window's world does (models posed, bars over their roles) before it draws.
void FightFrames(benchmark::State& state, bool drawn) {
    Bench::HeadlessGame game(3);
    game.AddBot();
    auto turns = [&] { return game.World().FindObjectOfType<TurnManager>(); };
    game.StepUntil([&] { return turns() && turns()->CurrentTurnCount() >= 1; });
    if (!turns() || !RoleManager::Instance().Enemy()) {
        state.SkipWithError("no fight began");
        return;
    }
    Bench::MakeTheFightEndless();
    Engine::Application::SetDrawn(drawn);
    long frames = 0;
    for (auto _ : state) {
        game.Frame();
        ++frames;
    }
    state.counters["turn"] = turns()->CurrentTurnCount();
    state.SetItemsProcessed(frames);
}

// One frame of the first fight; its bare baseline is BattleFightFrame.
void BM_GameFightFrame(benchmark::State& state) {
    FightFrames(state, false);
}
BENCHMARK(BM_GameFightFrame)->Unit(benchmark::kMicrosecond)->Apply(Statistics);

void BM_GameFightFrameDrawn(benchmark::State& state) {
    FightFrames(state, true);
}
BENCHMARK(BM_GameFightFrameDrawn)->Unit(benchmark::kMicrosecond)->Apply(Statistics);

}  // namespace
