#include "Runtime/AutoPlay/AutoPlayer.h"

#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/SceneBattle.h"
#include "Runtime/GameLogic/SceneHome.h"
#include "Runtime/InitLogic/InitWindow.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::AutoPlay::AutoPlayer)

namespace Runtime::AutoPlay {

using EventDefine::BattleEvent;
using EventDefine::SceneEventDefine;
using Utils::LogUtil;

namespace {
bool Clickable(Engine::Button* b) {
    return b && b->IsActiveAndEnabled() && b->Interactable();
}

Engine::Button* ButtonAt(Engine::SceneObject* root, std::string_view path) {
    Engine::SceneObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

// The first clickable button below an object, depth first.
Engine::Button* FirstClickable(Engine::SceneObject* root) {
    if (!root)
        return nullptr;
    std::vector<Engine::Button*> buttons;
    root->GetComponentsInChildren<Engine::Button>(buttons);
    for (auto* b : buttons)
        if (Clickable(b))
            return b;
    return nullptr;
}

std::string Label(Engine::Button* b) {
    auto* text = b->GetSceneObject().GetComponentInChildren<Engine::Text>();
    return text ? Engine::Text::StripTags(text->GetText()) : b->Name();
}
}  // namespace

void AutoPlayer::OnCreate() {
    Engine::World::Current().DontDestroyOnLoad(GetSceneObject());
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &AutoPlayer::OnBattleOut);
    bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &AutoPlayer::OnBattleTurn);
    bus.Subscribe<SceneEventDefine::ChangeToHomeScene>(*this, &AutoPlayer::OnHome);
    bus.Subscribe<SceneEventDefine::ChangeToBattleScene>(*this, &AutoPlayer::OnBattle);
    bus.Subscribe<EventDefine::UIEventDefine::InBattleUI::CommonUiShow>(*this, &AutoPlayer::OnUi);
    Progress();
}

void AutoPlayer::Progress() {
    lastProgress = Engine::Time::TimeSinceStart();
}

bool AutoPlayer::Click(Engine::Button* button, const char* what) {
    if (!Clickable(button))
        return false;
    LogUtil::Log<AutoPlayer>(std::string("点击 ") + what + "「" + Label(button) + "」");
    lastClick = Engine::Time::RealtimeSinceStart();
    button->Click();
    Progress();
    return true;
}

void AutoPlayer::OnUpdate() {
    if (Engine::Time::RealtimeSinceStart() - lastClick >= ThinkSeconds)
        AnswerTip() || ClickLogin() || PlayHome() || PlayBattle();
    // Time that does not run (a paused battle) is not a stall.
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
    if (!window || !Click(window->LoginButton(), "登录"))
        return false;
    loginClicked = true;
    return true;
}

// A tip asks something (resume the saved run?): the bot says yes.
bool AutoPlayer::AnswerTip() {
    for (auto* tip : Engine::World::Current().FindObjectsOfType<Utils::TipUtil::TipDialog>()) {
        if (!tip->Visible() || !tip->Visible()->ActiveInHierarchy())
            continue;
        if (Click(tip->ConfirmButton(), "提示确认") || Click(tip->BackButton(), "提示返回"))
            return true;
    }
    return false;
}

bool AutoPlayer::PlayHome() {
    auto* home = Engine::World::Current().FindObjectOfType<GameLogic::SceneHome>();
    if (!home || !home->Window())
        return false;
    if (runsFinished >= settings.runs) {
        LogUtil::Log<AutoPlayer>("自动游玩完成");
        Engine::Application::Quit();
        return true;
    }
    Engine::SceneObject* window = home->Window();
    if (!choicesMade) {
        // The level selector steps one level per click; the profession is chosen as the role
        // dialog's selection would.
        auto& levels = GameLogic::Managers::LevelManager::Instance();
        if (levels.CurrentData().id < settings.level && levels.HasNextLevel())
            return Click(ButtonAt(window, "Level/Right"), "下一关");
        if (levels.CurrentData().id > settings.level && levels.HasLastLevel())
            return Click(ButtonAt(window, "Level/Left"), "上一关");
        auto& user = GameLogic::Managers::UserManager::Instance();
        if (user.GetProfessionConfigOfId(settings.profession))
            user.SetCurrentRoleId(settings.profession);
        choicesMade = true;
    }
    return Click(ButtonAt(window, "Start"), "开始");
}

bool AutoPlayer::PlayBattle() {
    auto* battle = Engine::World::Current().FindObjectOfType<GameLogic::SceneBattle>();
    if (!battle || !battle->Window())
        return false;
    Engine::SceneObject* dialogs = battle->Window()->Find("Dialog");
    if (!dialogs)
        return false;
    for (std::size_t i = 0; i < dialogs->ChildCount(); ++i) {
        Engine::SceneObject& dialog = dialogs->Child(i);
        Engine::SceneObject* visible = dialog.Find("Visible");
        if (!visible || !visible->ActiveInHierarchy())
            continue;
        // An event's choices and the shop's cards sit in the dialog's list; the bot takes the
        // first choice an event offers, buys nothing, and otherwise closes what is open.
        if (dialog.Name() == "EventDialog")
            if (Click(FirstClickable(visible->Find("BasePlate/bg/ScrollView")), "选择"))
                return true;
        if (Click(ButtonAt(visible, "BasePlate/Close"), "关闭"))
            return true;
        if (Click(FirstClickable(visible), dialog.Name().c_str()))
            return true;
    }
    return false;
}

// The bot reads the battle log aloud, so a headless run can be followed.
void AutoPlayer::OnUi(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& message) {
    if (message.BattleUIType != EventDefine::UIEventDefine::InBattleUI::BattleUIType::SendMessageInfo)
        return;
    if (const auto* line = std::any_cast<std::string>(&message.Ob))
        LogUtil::Log("  " + Engine::Text::StripTags(*line));
}

void AutoPlayer::OnHome(const SceneEventDefine::ChangeToHomeScene&) {
    choicesMade = false;
    Progress();
}
void AutoPlayer::OnBattle(const SceneEventDefine::ChangeToBattleScene&) {
    Progress();
}

// A long fight is progress too: every turn counts.
void AutoPlayer::OnBattleTurn(const BattleEvent::BattleTurnEvent&) {
    Progress();
}

void AutoPlayer::OnBattleOut(const BattleEvent::BattleOutEvent& message) {
    Progress();
    using Out = BattleEvent::BattleOutEvent::BattleOutEnum;
    if (message.BattleOutType != Out::Win && message.BattleOutType != Out::Defeat)
        return;
    ++runsFinished;
    LogUtil::Log<AutoPlayer>(std::string(message.BattleOutType == Out::Win ? "胜利" : "失败") + "，已完成 " +
                             std::to_string(runsFinished) + " 局");
}

}  // namespace Runtime::AutoPlay
