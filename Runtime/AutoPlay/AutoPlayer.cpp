#include "Runtime/AutoPlay/AutoPlayer.h"

#include "Runtime/InitLogic/InitWindow.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::AutoPlay::AutoPlayer)

namespace Runtime::AutoPlay {

using EventDefine::BattleEvent;
using EventDefine::SceneEventDefine;
using Utils::LogUtil;

void AutoPlayer::OnCreate() {
    Engine::World::Current().DontDestroyOnLoad(GetSceneObject());
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &AutoPlayer::OnBattleOut);
    bus.Subscribe<SceneEventDefine::ChangeToHomeScene>(*this, &AutoPlayer::OnHome);
    bus.Subscribe<SceneEventDefine::ChangeToBattleScene>(*this, &AutoPlayer::OnBattle);
    Progress();
}

void AutoPlayer::Progress() {
    lastProgress = Engine::Time::TimeSinceStart();
}

void AutoPlayer::OnUpdate() {
    if (ClickLogin())
        Progress();
    if (Engine::Time::TimeSinceStart() - lastProgress > StallSeconds && !stalled) {
        stalled = true;
        LogUtil::Log<AutoPlayer>("一分钟内没有进展，自动游玩结束", Engine::LogType::Warning);
        Engine::Application::Quit();
    }
}

bool AutoPlayer::ClickLogin() {
    if (loginClicked)
        return false;
    auto* window = Engine::World::Current().FindObjectOfType<InitLogic::InitWindow>();
    if (!window || !window->LoginButton())
        return false;
    auto* button = window->LoginButton();
    if (!button->IsActiveAndEnabled() || !button->Interactable())
        return false;
    LogUtil::Log<AutoPlayer>("点击 登录");
    loginClicked = button->Click();
    return loginClicked;
}

void AutoPlayer::OnHome(const SceneEventDefine::ChangeToHomeScene&) {
    Progress();
}
void AutoPlayer::OnBattle(const SceneEventDefine::ChangeToBattleScene&) {
    Progress();
}

void AutoPlayer::OnBattleOut(const BattleEvent::BattleOutEvent& message) {
    Progress();
    using Out = BattleEvent::BattleOutEvent::BattleOutEnum;
    if (message.BattleOutType != Out::Win && message.BattleOutType != Out::Defeat)
        return;
    if (++runsFinished >= settings.runs) {
        LogUtil::Log<AutoPlayer>("已完成 " + std::to_string(runsFinished) + " 局");
        Engine::Application::Quit();
    }
}

}  // namespace Runtime::AutoPlay
