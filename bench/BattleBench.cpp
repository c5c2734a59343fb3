// A level of the shipped content played headless through the real battle managers, on the fixed
// 1/60 s step: the whole level, and single frames of a fight with both roles acting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/DelayActionManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/SceneBattle.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using namespace Runtime::BattleLogic::Managers;
using Runtime::EventDefine::BattleEvent;
using BattleOutEnum = BattleEvent::BattleOutEvent::BattleOutEnum;

using Bench::ResetProcess;
using Bench::Step;

// Adds no behaviour of its own. The scene needs some live component to start routines on, and the
// game manager is given the same one.
class RoutineHost : public Engine::Behaviour {
  public:
    std::string_view ComponentTypeName() const override { return "RoutineHost"; }
};

// Stands in for the dialogs: closes random events and the skill shop the way they do, and
// notes the end of the run.
struct Dialogs {
    Dialogs() {
        Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleOutEvent>(
            *this, &Dialogs::OnOut);
    }
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    void OnOut(const BattleEvent::BattleOutEvent& m) {
        // Messages not named here fall through to default and are ignored. The replies are sent
        // from inside the handler, so the battle managers receive them while the original message
        // is still being delivered.
        switch (m.BattleOutType) {
            case BattleOutEnum::ShowEvent:
                BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::LayerAdd);
                BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Next);
                break;
            case BattleOutEnum::ShowSkill:
                // After a win there is no next layer to ask for, so nothing is saved and no Next
                // is queued.
                if (BattleManager::Instance().IsWin())
                    break;
                BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Save);
                // Next goes through the delay manager and is not sent at once, so the frames that
                // pass while the shop is open belong to the measured run.
                DelayActionManager::Instance().DelayWork(
                    7000, [] { BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Next); });
                break;
            case BattleOutEnum::Win:
            case BattleOutEnum::Defeat:
                // Victory and defeat end the run alike. The flag is never cleared, so a scene
                // serves for one run.
                Ended = true;
                break;
            default:
                break;
        }
    }
    bool Ended = false;
    Engine::Lifetime lifetime;
};

// The battle scene of one run, built as the game builds it: content package, levels and
// professions, then the battle managers in their creation order, preloaded.
class BattleScene {
  public:
    explicit BattleScene(unsigned seed) {
        ResetProcess();
        Engine::Debug::SetEcho(false);
        Engine::Random::Seed(seed);
        world = std::make_unique<Engine::World>();
        auto& boot = world->CreateObject("Boot");
        world->DontDestroyOnLoad(boot);
        host = &boot.AddComponent<RoutineHost>();
        Runtime::GameLogic::Managers::GameManager::Instance().Behaviour = host;
        Engine::Resources::SetRoot(BENCH_SOURCE_DIR "/resources");
        if (auto background = Engine::Resources::Load("BgCamera"))
            background->Instantiate(nullptr);

        Engine::AssetSystem::Initialize();
        auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
        auto init =
            package->InitializeAsync(Engine::EditorSimulateModeParameters{BENCH_SOURCE_DIR "/content"});
        StepUntil([&] { return init->IsDone(); });
        Engine::AssetSystem::SetDefaultPackage(package);

        // Start-up loads the sounds before any battle; the first fight must not pay for them.
        auto& sound = Runtime::GameLogic::Managers::SoundManager::Instance();
        StepUntil([&] { return sound.AtkClip() != nullptr; });

        bool levels = false, user = false;
        auto& levelManager = Runtime::GameLogic::Managers::LevelManager::Instance();
        levelManager.Init([&] { levels = true; });
        host->StartRoutine(Runtime::GameLogic::Managers::UserManager::Instance().Init([&] { user = true; }));
        StepUntil([&] { return levels && user; });

        levelManager.SetCurrentData(levelManager.Levels().At(0));
        auto& canvas = world->CreateObject("GameCanvas");
        canvas.CreateChild("PlayerPoint");
        canvas.CreateChild("EnemyPoint").GetTransform().SetLocalPosition({3, 0, 0});
        dialogs = std::make_unique<Dialogs>();
        Runtime::GameLogic::SceneBattle::CreateManagers();
        bool loaded = false;
        host->StartRoutine([](bool& done) -> Engine::Routine {
            auto preload = Runtime::GameLogic::SceneBattle::PreLoad();
            co_await std::move(preload);
            done = true;
        }(loaded));
        StepUntil([&] { return loaded; });
        Ready = loaded;
    }
    ~BattleScene() {
        dialogs.reset();
        world.reset();
        ResetProcess();
    }

    // The predicate is tested before each frame, so one that already holds costs no frame and
    // gives 0. The default limit is 60 * 60 * 60 = 216000 frames, one hour of game time at 1/60 s.
    // Reaching the limit is not reported, so callers have to test their condition again.
    template <class F>
    long StepUntil(F&& predicate, long maxFrames = 60L * 60 * 60) {
        long frames = 0;
        while (!predicate() && frames < maxFrames) {
            world->Frame(Step);
            ++frames;
        }
        return frames;
    }
    // Not inlined, so a profiler can collect the measured frames alone.
    [[gnu::noinline]] void Frame() { world->Frame(Step); }
    [[gnu::noinline]] long PlayToEnd() {
        return StepUntil([&] { return dialogs->Ended; });
    }
    bool Ended() const { return dialogs->Ended; }

    bool Ready = false;

  private:
    std::unique_ptr<Engine::World> world;
    Engine::Behaviour* host = nullptr;
    std::unique_ptr<Dialogs> dialogs;
};

// One run of the first shipped level, from Init to victory or defeat; the set-up is not timed.
void BM_BattleWholeLevel(benchmark::State& state) {
    long frames = 0;
    double seconds = 0;
    // Each iteration plays another seed, 1, 2, 3 and so on, so the average covers different runs
    // and not one repeated fight.
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BattleScene>(seed++);
        if (!scene->Ready) {
            state.SkipWithError("the battle scene did not load");
            break;
        }
        state.ResumeTiming();
        // A second clock next to the benchmark's own, read only around the play, feeds the
        // per-frame figures below.
        const auto start = std::chrono::steady_clock::now();
        BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Init);
        frames += scene->PlayToEnd();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!scene->Ended()) {
            state.SkipWithError("the run did not end");
            break;
        }
        // Tearing down the scene is kept out of the timing just as building it is.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    // Guards the divisions when no run was played. As an example, 6000 frames in 0.5 s give about
    // 83 us per frame, and 6000 / 60 = 100 s of game time in 0.5 s gives a realtime factor of 200.
    if (frames > 0) {
        state.counters["frames/level"] =
            benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
        state.counters["us/frame"] = seconds * 1e6 / static_cast<double>(frames);
        state.counters["realtime_x"] = static_cast<double>(frames) * Step / seconds;
    }
}
BENCHMARK(BM_BattleWholeLevel)->Unit(benchmark::kMillisecond);

// One frame in the middle of the first fight: both roles, their step routines, move tweens and
// the delayed turn steps are live.
void BM_BattleFightFrame(benchmark::State& state) {
    // A fixed seed, so the same fight is measured every time.
    BattleScene scene(3);
    if (!scene.Ready) {
        state.SkipWithError("the battle scene did not load");
        return;
    }
    BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Init);
    // Both roles must be in place and fighting before their hit points can be raised, hence the
    // wait for the first turn.
    scene.StepUntil([] { return TurnManager::Instance().CurrentTurnCount() >= 1; });
    Bench::MakeTheFightEndless();
    long frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
        // An ended run would leave nothing but idle frames to measure, so the result is dropped.
        if (scene.Ended()) {
            state.SkipWithError("the run ended inside the measurement");
            break;
        }
    }
    state.counters["turn"] = TurnManager::Instance().CurrentTurnCount();
    // One item is one frame, so the reported item rate is frames per second.
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BattleFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
