/*
 * Puts the process back to a blank state and runs a whole game without a window, one fixed step at
 * a time. A HeadlessGame resets the process, creates its world and loads the first scene; the
 * caller checks that it booted, may add a bot, then steps frames until a condition holds. Teardown
 * resets the process again, so the next set-up starts afresh.
 */
#include "BenchSupport.h"

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Extensions/RoleExtensions.h"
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

// Call this once both roles exist, because each one is dereferenced to set its Hp. The value 1 <<
// 30 is 1073741824, half the range of a 32-bit int, which leaves room for additions on top.
void MakeTheFightEndless() {
    using Runtime::BattleLogic::Managers::RoleManager;
    for (Runtime::BattleLogic::Roles::Role* role :
         {static_cast<Runtime::BattleLogic::Roles::Role*>(RoleManager::Instance().PlayerRole().Get()),
          static_cast<Runtime::BattleLogic::Roles::Role*>(RoleManager::Instance().Enemy().Get())})
        Runtime::Extensions::RoleExtensions::InitProperty(*role, Runtime::Data::RolePropertyEnum::Hp,
                                                          1 << 30);
}

HeadlessGame::HeadlessGame(unsigned seed) : seed(seed) {
    ResetProcess();
    // As `game --headless` runs: no window draws the world.
    Engine::Application::SetDrawn(false);
    Engine::Debug::SetEcho(false);
    Engine::Random::Seed(seed);
    Engine::Resources::SetRoot(BENCH_SOURCE_DIR "/resources");
    Engine::AssetSystem::SetContentRoot(BENCH_SOURCE_DIR "/content");
    Engine::AssetSystem::SetBundleRoot(BENCH_BINARY_DIR "/bundles");
    world = std::make_unique<Engine::World>();
    auto first = Engine::Resources::LoadScene("Boot");
    if (!first)
        return;
    // Reached only when the scene was found; otherwise booted stays false, which is how callers
    // learn of the failure.
    first->Load();
    booted = true;
}

Runtime::AutoPlay::AutoPlayer& HeadlessGame::AddBot() {
    auto& bot = world->CreateObject("AutoPlayer").AddComponent<Runtime::AutoPlay::AutoPlayer>();
    bot.SetSettings({1, 0, 1, Runtime::AutoPlay::PlayerPolicy::Style::Casual, seed});
    return bot;
}

// Returns maxFrames if no quit came in time, and 0 if one was already requested. The default of
// 216000 frames is one hour of game time.
long HeadlessGame::PlayToQuit(long maxFrames) {
    return StepUntil([] { return Engine::Application::QuitRequested(); }, maxFrames);
}

HeadlessGame::~HeadlessGame() {
    // The world goes first, so its objects are destroyed while the singletons still exist.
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
