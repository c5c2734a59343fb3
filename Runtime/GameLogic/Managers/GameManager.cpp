/*
 * Turns the two scene-change events into scene loads that run as routines. The constructor
 * subscribes to both, and each handler logs the event and hands a LoadScene routine to
 * StartRoutine, which runs it on the Behaviour component. Behaviour must therefore be set before
 * either event arrives. LoadScene starts the background transition, waits for the scene asset,
 * loads it, brings the background back and then runs the caller's action.
 */
#include "Runtime/GameLogic/Managers/GameManager.h"

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Runtime::GameLogic::Managers {

using EventDefine::SceneEventDefine;
using Quenda::Toolkit::EventUtils::TypeEventSystem;
using Utils::LogUtil;

GameManager::GameManager() {
    auto& bus = TypeEventSystem::Instance();
    bus.Subscribe<SceneEventDefine::ChangeToHomeScene>(*this, &GameManager::OnHome);
    bus.Subscribe<SceneEventDefine::ChangeToBattleScene>(*this, &GameManager::OnBattle);
}

Engine::RoutineHandle GameManager::StartRoutine(Engine::Routine routine) {
    if (!Behaviour)
        throw Engine::NullReferenceError("GameManager.Behaviour is not set: no routine host");
    return Behaviour->StartRoutine(std::move(routine));
}

void GameManager::Quit() {
    Engine::Application::Quit();
}

void GameManager::OnHome(const SceneEventDefine::ChangeToHomeScene&) {
    LogUtil::Log<GameManager>(std::string("事件:[") +
                              std::string(SceneEventDefine::ChangeToHomeScene::TypeShortName) + "]");
    // The action runs after the scene is in place and after Bg(), so the reset and resume apply to
    // the home scene's background, not to the one being left.
    StartRoutine(LoadScene("scene home", [] {
        auto& bg = BackgroundLogic::BgManager::Instance();
        bg.ResetBg();
        bg.ResumeBg();
    }));
}

void GameManager::OnBattle(const SceneEventDefine::ChangeToBattleScene&) {
    LogUtil::Log<GameManager>(std::string("事件:[") +
                              std::string(SceneEventDefine::ChangeToBattleScene::TypeShortName) + "]");
    StartRoutine(LoadScene("scene battle", {}));
}

// Both parameters are taken by value because the routine suspends at co_await: sceneName and
// action are used after that, when the caller's arguments are gone.
Engine::Routine GameManager::LoadScene(std::string sceneName, std::function<void()> action) {
    if (auto* bg = BackgroundLogic::BgManager::Current())
        bg->Transition();
    auto package = Engine::AssetSystem::DefaultPackage();
    if (!package)
        throw Engine::NullReferenceError("The default asset package is not initialised");
    auto load = package->LoadSceneAsync(sceneName);
    co_await *load;
    auto scene = load->ResultAs<Engine::SceneTemplate>();
    if (!scene)
        throw Engine::KeyNotFoundError("Scene '" + sceneName + "' could not be loaded");
    scene->Load();
    // Asked for again, not kept from above, because the wait and the scene load lie between the
    // two uses.
    if (auto* bg = BackgroundLogic::BgManager::Current())
        bg->Bg();
    if (action)
        action();
}

}  // namespace Runtime::GameLogic::Managers
