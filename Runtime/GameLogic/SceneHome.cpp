/*
 * Runs the home scene from start to teardown. OnStart launches the Start routine, which waits for
 * the UIHome template, instantiates it under the canvas that Configure bound, then picks a
 * background, shows pending notices and ends start-up's unpaced frames. OnDestroy lets go of the
 * template and asks the package to unload what is unused.
 */
#include "Runtime/GameLogic/SceneHome.h"

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/PendingNotice.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Runtime::GameLogic::SceneHome)

namespace Runtime::GameLogic {

void SceneHome::Configure(const Engine::TemplateFields& fields) {
    canvasDesktop = Engine::Ref<Engine::SceneObject>(fields.GetObject("canvasDesktop"));
}

void SceneHome::OnStart() {
    StartRoutine(Start());
}

Engine::Routine SceneHome::Start() {
    auto package = Engine::AssetSystem::DefaultPackage();
    if (!package)
        co_return;
    auto load = package->LoadAssetAsync("UIHome");
    co_await *load;
    windowHandle = load->ResultAs<Engine::ObjectTemplate>();
    // A missing template leaves window empty, and the background and the notices still follow.
    if (windowHandle)
        window = Engine::Ref<Engine::SceneObject>(&windowHandle->Instantiate(canvasDesktop.Get()));
    BackgroundLogic::BgManager::Instance().LoadBgGroup(
        static_cast<BackgroundLogic::BgEnum>(Engine::Random::Range(0, 4)));
    // The saved run's flag is read now, so that a bad one is told with the rest.
    Managers::BattleSaveManager::Instance();
    Utils::PendingNotice::ShowPending();
    Engine::Application::EndUnpacedFrames();  // the home screen is up: start-up is over
}

void SceneHome::OnDestroy() {
    // The template is released first, so that this scene's own reference does not keep it in use
    // during the unload below.
    windowHandle.reset();
    if (Engine::AssetSystem::IsInitialized())
        if (auto package = Engine::AssetSystem::GetPackage("DefaultPackage"))
            package->UnloadUnusedAssets();
}

}  // namespace Runtime::GameLogic
