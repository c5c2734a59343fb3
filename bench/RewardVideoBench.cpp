// The rewarded video's overlay over the shipped content, on the fixed 1/60 s step: opening the
// layer (its template and the hero model) and one frame of the clip while it plays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/ThirdInterface/RewardVideoOverlay.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/SingletonUtils/SingletonRegistry.h"

namespace {

using Engine::AdLibrary;
using Runtime::GameLogic::ThirdInterface::RewardVideoOverlay;

constexpr float Step = 1.0f / 60.0f;

class Host : public Engine::Behaviour {
  public:
    std::string_view ComponentTypeName() const override { return "RewardVideoBenchHost"; }
};

// A world with the content package, as start-up leaves it.
class VideoWorld {
  public:
    VideoWorld() {
        Engine::Time::Reset();
        Quenda::Toolkit::SingletonUtils::SingletonRegistry::DisposeAll();
        Engine::AssetSystem::Destroy();
        Engine::Prefs::OpenInMemory();
        Engine::Debug::SetEcho(false);
        world = std::make_unique<Engine::World>();
        auto& boot = world->CreateObject("Boot");
        world->DontDestroyOnLoad(boot);
        Runtime::GameLogic::Managers::GameManager::Instance().Behaviour = &boot.AddComponent<Host>();
        Engine::Resources::SetRoot(BENCH_SOURCE_DIR "/resources");
        Engine::AssetSystem::Initialize();
        auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
        auto init =
            package->InitializeAsync(Engine::EditorSimulateModeParameters{BENCH_SOURCE_DIR "/content"});
        while (!init->IsDone()) world->Frame(Step);
        Engine::AssetSystem::SetDefaultPackage(package);
    }
    ~VideoWorld() {
        world.reset();
        Quenda::Toolkit::SingletonUtils::SingletonRegistry::DisposeAll();
        Engine::AssetSystem::Destroy();
    }
    // Opens the layer for a video of the given length; false when it did not open.
    bool Open(float seconds, bool& ended) {
        RewardVideoOverlay::Play({"1234567", "common", 1, seconds},
                                 [&ended](AdLibrary::VideoEnd) { ended = true; });
        return Overlay() != nullptr;
    }
    void Frame() { world->Frame(Step); }
    RewardVideoOverlay* Overlay() const { return world->FindObjectOfType<RewardVideoOverlay>(); }

  private:
    std::unique_ptr<Engine::World> world;
};

void BM_RewardVideoOpen(benchmark::State& state) {
    VideoWorld scene;
    for (auto _ : state) {
        bool ended = false;
        if (!scene.Open(5, ended)) {
            state.SkipWithError("the overlay did not open");
            return;
        }
        state.PauseTiming();
        // Closed by its end; the next iteration opens a fresh one.
        while (!ended) scene.Frame();
        scene.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RewardVideoOpen)->Unit(benchmark::kMicrosecond);

// Frames over the whole script of the clip: the run, the strikes with their coins and sounds.
void BM_RewardVideoFrame(benchmark::State& state) {
    VideoWorld scene;
    bool ended = true;
    for (auto _ : state) {
        if (ended) {
            state.PauseTiming();
            scene.Frame();  // the last one's destruction
            ended = false;
            if (!scene.Open(5, ended)) {
                state.SkipWithError("the overlay did not open");
                return;
            }
            state.ResumeTiming();
        }
        scene.Frame();
    }
}
BENCHMARK(BM_RewardVideoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
