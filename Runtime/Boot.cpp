/*
 * Brings the game up from its first scene: frame settings on creation, then managers, assets and
 * windows on start, and last the InitSystem that each update drives onward.
 */
#include "Runtime/Boot.h"

#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/ObserveUtil.h"
#include "Runtime/WindowLogic/Base/TooltipManager.h"
#include "Runtime/WindowLogic/KeyboardManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/World.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::Boot)

namespace Runtime {

using Utils::LogUtil;

void Boot::Configure(const Engine::TemplateFields& fields) {
    isAndroidTest = fields.GetBool("isAndroidTest", isAndroidTest);
    dontDestroyObject = Engine::Ref<Engine::SceneObject>(fields.GetObject("dontDestroyObject"));
}

void Boot::OnCreated() {
    // Only the current instance sets the frame policy and keeps its objects across scene loads.
    if (Current() != this)
        return;
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetRunInBackground(true);
    Engine::World::Current().DontDestroyOnLoad(GetSceneObject());
    if (dontDestroyObject)
        Engine::World::Current().DontDestroyOnLoad(*dontDestroyObject);
}

void Boot::OnStart() {
    // Simulation needs the editor with isAndroidTest off; every other case runs Offline.
    auto playMode = Engine::Application::IsEditor() && !isAndroidTest ? Engine::PlayMode::EditorSimulate
                                                                      : Engine::PlayMode::Offline;
    LogUtil::EditorLog<Boot>("资源系统运行模式：" + Engine::EnumToString(playMode));
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    // Gives the manager this component as its Behaviour before the windows and InitSystem are
    // created.
    GameLogic::Managers::GameManager::Instance().Behaviour = Engine::Ref<Engine::Behaviour>(this);
    WindowLogic::KeyboardManager::Instance();
    WindowLogic::Base::TooltipManager::Instance();
    Engine::AssetSystem::Initialize();
    // Registered ahead of the window loading and InitSystem below, so errors reported from there
    // on can reach ObserveError.
    Engine::Debug::AddReceiver(&Utils::ObserveUtil::ObserveError);
    // A prefab that fails to load is skipped, and start-up carries on without it.
    if (auto background = Engine::Resources::Load("BgCamera"))
        background->Instantiate(nullptr);
    if (auto window = Engine::Resources::Load("PatchWindow"))
        window->Instantiate(nullptr);
    LogUtil::Log("更新界面正常加载!");
    // Start-up steps follow each other without waiting for the frame rate, until the login
    // button or the home screen is up; the budget ends it should start-up stall.
    Engine::Application::RunFramesUnpaced(120);
    // Created last, once asset initialisation has been called and the windows requested. It shares
    // the play mode chosen at the top.
    initSystem = std::make_unique<InitLogic::InitSystem>("DefaultPackage", BuildPipeline, playMode);
}

void Boot::OnUpdate() {
    // Empty until OnStart reaches its last line, so earlier updates do nothing.
    if (initSystem)
        initSystem->Update();
}

void Boot::QuitApplication() {
    Engine::Application::Quit();
}

}  // namespace Runtime
