/*
 * Brings the battle scene up in one coroutine, then serves the messages that save, end or leave
 * the battle. Start creates the managers, awaits their data and the window template, restores the
 * run, subscribes OnBattleOut and sends Init last. A std::exception thrown on that path becomes a
 * reason string for LeaveBroken, which goes home. OnBattleOut later hands saving and results to
 * the save manager, and OnDestroy gives up the window template.
 */
#include "Runtime/GameLogic/SceneBattle.h"

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/BattleEventManager.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/BuffManager.h"
#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/MessageManager.h"
#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/RunRecorder.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/PendingNotice.h"
#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::GameLogic::SceneBattle)

namespace Runtime::GameLogic {

using namespace BattleLogic::Managers;
using EventDefine::BattleEvent;
using Utils::LogUtil;

void SceneBattle::OnStart() {
    StartRoutine(Start());
}

Engine::SceneObject& SceneBattle::CreateManagers() {
    auto& managers = Engine::World::Current().CreateObject("Managers");
    // Braced initialisers run left to right, so the order written here is the order of the
    // Instance() calls. Moving an entry moves that manager's place among the bus listeners.
    Engine::SceneObject* objects[] = {
        &BattleManager::Instance().GetSceneObject(), &BattleEventManager::Instance().GetSceneObject(),
        &BuffManager::Instance().GetSceneObject(),   &BattlePlayerManager::Instance().GetSceneObject(),
        &EffectManager::Instance().GetSceneObject(), &RecordingManager::Instance().GetSceneObject(),
        &RoleManager::Instance().GetSceneObject(),   &SkillManager::Instance().GetSceneObject(),
        &TurnManager::Instance().GetSceneObject(),   &MessageManager::Instance().GetSceneObject(),
        &RunRecorder::Instance().GetSceneObject(),
    };
    for (Engine::SceneObject* object : objects) object->SetParent(&managers);
    // The run is seeded before anything of it is drawn.
    RunRecorder::Instance().Begin(Managers::BattleSaveManager::Instance().HasSave(),
                                  [] { return Managers::RunHistoryManager::Instance().TakeRequestedSeed(); });
    return managers;
}

Engine::Routine SceneBattle::PreLoad() {
    // Each routine is built before its co_await: g++ 12 mishandles temporaries inside one.
    auto roles = RoleManager::Instance().LoadAll();
    co_await std::move(roles);
    // The loads run one after another: this call is made only once the await above has resumed.
    auto skills = SkillManager::Instance().LoadAll();
    co_await std::move(skills);
    auto buffs = BuffManager::Instance().LoadAll();
    co_await std::move(buffs);
    auto events = BattleEventManager::Instance().LoadAll();
    co_await std::move(events);
    auto effects = EffectManager::Instance().PreLoad();
    co_await std::move(effects);
}

Engine::Routine SceneBattle::Start() {
    // A battle that cannot be built sends the player home with a tip, never to a dead screen.
    std::string failure;
    try {
        // Must come before PreLoad: its Instance() calls would otherwise be the first and would
        // create the managers in the order role, skill, buff, event, effect.
        CreateManagers();
        auto preload = PreLoad();
        co_await std::move(preload);
        LogUtil::Log<SceneBattle>("...");
        auto package = Engine::AssetSystem::DefaultPackage();
        // Checked because the next step dereferences the package; the throw sends a missing one to
        // LeaveBroken with a readable reason.
        if (!package)
            throw Engine::NullReferenceError("The default asset package is not initialised");
        auto load = package->LoadAssetAsync("UIBattle");
        co_await *load;
        // Kept in a member, not a local, so the template stays referenced until OnDestroy releases
        // it.
        windowHandle = load->ResultAs<Engine::ObjectTemplate>();
        if (!windowHandle)
            throw Engine::KeyNotFoundError("The battle window 'UIBattle' could not be loaded");
        window = Engine::Ref<Engine::SceneObject>(&windowHandle->Instantiate(nullptr));
        LogUtil::Log<SceneBattle>("完成!");
        BackgroundLogic::BgManager::Instance().ShowBattleMode();
        // On false the routine ends here: no subscription is made, ready stays false, and the
        // co_return also skips the LeaveBroken step below.
        if (!Managers::BattleSaveManager::Instance().TryReadSave()) {
            EventDefine::SceneEventDefine::ChangeToHomeScene::SendEventMessage();
            co_return;
        }
        Utils::PendingNotice::ShowPending();
        // Subscribed after the run is restored but before Init is sent, so this scene hears its
        // messages from Init on; the handler lets Init itself pass.
        Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleOutEvent>(
            *this, &SceneBattle::OnBattleOut);
        // Set before Init goes out, so a listener that asks Ready() while handling it already gets
        // true.
        ready = true;
        BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::Init);
    } catch (const std::exception& error) {
        // The text is copied because what() may point into an exception that ends with this
        // handler, and LeaveBroken runs after it.
        failure = error.what();
    }
    if (!failure.empty())
        LeaveBroken(failure);
}

void SceneBattle::LeaveBroken(const std::string& reason) {
    auto& save = Managers::BattleSaveManager::Instance();
    // A resumed run that breaks its scene would break it at every start: it goes.
    if (save.HasSave()) {
        Utils::PendingNotice::RunDamaged("the saved run", reason);
        save.DeleteSave();
    } else {
        Utils::PendingNotice::BattleFailed(reason);
    }
    // Both branches end here, so the player leaves the scene whether or not a save was dropped.
    EventDefine::SceneEventDefine::ChangeToHomeScene::SendEventMessage();
}

void SceneBattle::OnBattleOut(const BattleEvent::BattleOutEvent& message) {
    using Out = BattleEvent::BattleOutEvent::BattleOutEnum;
    switch (message.BattleOutType) {
        case Out::BackMain:
            EventDefine::SceneEventDefine::ChangeToHomeScene::SendEventMessage();
            break;
        case Out::Save:
            Managers::BattleSaveManager::Instance().Save();
            break;
        case Out::Win:
        case Out::Defeat: {
            // The pointer form of any_cast gives nullptr for an empty or differently typed payload
            // instead of throwing. The type must be exactly int: a long or an unsigned does not
            // match.
            const int* reward = std::any_cast<int>(&message.Ob);
            if (!reward)
                throw Engine::InvalidOperationError("BattleOutEvent Win/Defeat without a coin reward");
            // Win and Defeat share this path; only the flag tells the save manager which it was.
            Managers::BattleSaveManager::Instance().FinishRun(message.BattleOutType == Out::Win, *reward);
            break;
        }
        default:
            break;
    }
}

void SceneBattle::OnDestroy() {
    // Released before the unload below, since a template still referenced here could not count as
    // unused.
    windowHandle.reset();
    if (Engine::AssetSystem::IsInitialized())
        if (auto package = Engine::AssetSystem::GetPackage("DefaultPackage"))
            package->UnloadUnusedAssets();
}

}  // namespace Runtime::GameLogic
