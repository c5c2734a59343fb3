#include "BenchSupport.h"

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/WindowLogic/UIHomeWindow.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "toolkit/SingletonUtils/SingletonRegistry.h"
#include "toolkit/StorageUtils/IStorage.h"

namespace Bench {

void ResetProcess() {
    Engine::Time::Reset();
    Engine::Application::Reset();
    Engine::TweenSystem::Instance().KillAll();
    Quenda::Toolkit::SingletonUtils::SingletonRegistry::DisposeAll();
    Engine::AssetSystem::Destroy();
    Engine::Prefs::OpenInMemory();
    Quenda::Toolkit::StorageUtils::IStorage::ResetCurrent();
}

HeadlessGame::HeadlessGame(unsigned seed) {
    ResetProcess();
    Engine::Debug::SetEcho(false);
    Engine::Random::Seed(seed);
    Engine::Resources::SetRoot(BENCH_SOURCE_DIR "/resources");
    Engine::AssetSystem::SetContentRoot(BENCH_SOURCE_DIR "/content");
    Engine::AssetSystem::SetBundleRoot(BENCH_BINARY_DIR "/bundles");
    world = std::make_unique<Engine::World>();
    auto first = Engine::Resources::LoadScene("Boot");
    if (!first)
        return;
    first->Load();
    auto& player = world->CreateObject("AutoPlayer").AddComponent<Runtime::AutoPlay::AutoPlayer>();
    player.SetSettings({1, 0, 1});
    bot = Engine::Ref<Runtime::AutoPlay::AutoPlayer>(&player);
    booted = true;
}

HeadlessGame::~HeadlessGame() {
    world.reset();
    ResetProcess();
}

void HeadlessGame::Frame() {
    world->Frame(Step);
}

bool HeadlessGame::AtHome() const {
    return world->FindObjectOfType<Runtime::WindowLogic::UIHomeWindow>() != nullptr;
}

}  // namespace Bench
