/*
 * Drives the game's own buttons from a per-frame loop. Bus messages say which screen is up and
 * drop the references found in the last scene, while a timed look at that screen finds a button
 * and presses it, at most one press a look. Steps that span several looks, such as getting ready
 * at home or taking the copper video, are held in small state fields, so a look that can do
 * nothing simply returns and the next one resumes there. What to choose is asked of the policy,
 * which for the expert style is also given a picture of the hero and the worth of upgrades. A
 * separate clock of game time, restarted by clicks and messages, ends the application when the
 * game stops moving.
 */
#include "Runtime/AutoPlay/AutoPlayer.h"

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/BuffManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/SceneBattle.h"
#include "Runtime/GameLogic/SceneHome.h"
#include "Runtime/GameLogic/ThirdInterface/RewardVideoOverlay.h"
#include "Runtime/InitLogic/InitWindow.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/EventDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/PauseDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/Selection.h"
#include "Runtime/WindowLogic/BattleWindowPart/SkillCommodity.h"
#include "Runtime/WindowLogic/BattleWindowPart/SkillShopDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/SummaryDialog.h"
#include "Runtime/WindowLogic/HomeWindowPart/LevelInfo.h"
#include "Runtime/WindowLogic/HomeWindowPart/Parts/RolePropertyLine.h"
#include "Runtime/WindowLogic/HomeWindowPart/RoleDialog.h"
#include "Runtime/WindowLogic/HomeWindowPart/TierInfo.h"
#include "Runtime/WindowLogic/UIHomeWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

ENGINE_REGISTER_COMPONENT(Runtime::AutoPlay::AutoPlayer)

namespace Runtime::AutoPlay {

using EventDefine::BattleEvent;
using EventDefine::SceneEventDefine;
using Utils::LogUtil;
using namespace WindowLogic;

namespace {
// Null counts as not clickable, so the result of a failed lookup can be handed straight to Click.
bool Clickable(const Engine::Button* b) {
    return b && b->IsActiveAndEnabled() && b->Interactable();
}

// A clickable object of a window, by the path the window itself wires it with.
Engine::Button* ButtonAt(Engine::SceneObject* root, std::string_view path) {
    // A null root or an unknown path ends in null, which Click turns into a plain false.
    Engine::SceneObject* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

// Needs a non-null button; Click calls it after its Clickable check. A button without a text child
// is logged under its object name.
std::string Label(Engine::Button* b) {
    auto* text = b->GetSceneObject().GetComponentInChildren<Engine::Text>();
    return text ? Engine::Text::StripTags(text->GetText()) : b->Name();
}
}  // namespace

// The policy is built anew from seed and style, which discards the old one, so focus and forgo
// have to be set after that assignment.
void AutoPlayer::SetSettings(Settings s) {
    settings = s;
    policy = PlayerPolicy(s.seed, s.style);
    policy.SetFocus(s.focus);
    policy.SetForgo(s.forgo);
}

void AutoPlayer::OnCreate() {
    // The bot has to outlive scene loads: its run count and its subscriptions carry it from home
    // to battle and back.
    Engine::World::Current().DontDestroyOnLoad(GetSceneObject());
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<EventDefine::InitEventDefine::LoadProgress>(*this, &AutoPlayer::OnLoadProgress);
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &AutoPlayer::OnBattleOut);
    bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &AutoPlayer::OnBattleTurn);
    bus.Subscribe<SceneEventDefine::ChangeToHomeScene>(*this, &AutoPlayer::OnHome);
    bus.Subscribe<SceneEventDefine::ChangeToBattleScene>(*this, &AutoPlayer::OnBattle);
    bus.Subscribe<EventDefine::UIEventDefine::InBattleUI::CommonUiShow>(*this, &AutoPlayer::OnUi);
    bus.Subscribe<EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow>(*this, &AutoPlayer::OnSummary);
    // The receiver holds a Ref and tests it before counting, so it does not touch a bot that is
    // already gone.
    Engine::Ref<AutoPlayer> self(this);
    receiver =
        Engine::Debug::AddReceiver([self](const std::string&, const std::string&, Engine::LogType type) {
            if (self && type == Engine::LogType::Exception)
                ++self->exceptions;
        });
    // Starts the stall clock now; from its initial 0, the time before the bot existed would count
    // as standing still.
    Progress();
}

void AutoPlayer::OnDestroy() {
    Engine::Debug::RemoveReceiver(receiver);
}

// Game time, the same clock the stall check in OnUpdate reads. The pauses between clicks run on
// real time instead, so the two must not be mixed.
void AutoPlayer::Progress() {
    lastProgress = Engine::Time::TimeSinceStart();
}

// Returns true once the button was pressed, even if its handler threw, and false when it could not
// be pressed. Callers rely on that to chain alternatives with || and to end their look after a
// press.
bool AutoPlayer::Click(Engine::Button* button, const std::string& what) {
    if (!Clickable(button))
        return false;
    LogUtil::Log<AutoPlayer>("点击 " + what + "「" + Label(button) + "」");
    // Set before the press, so a click that throws is also followed by the full ThinkSeconds
    // pause.
    lastClick = Engine::Time::RealtimeSinceStart();
    // The debug receiver raises this count, so a higher value after the press means an exception
    // was logged meanwhile, whether by OnClicking or by the button's handler.
    const int before = exceptions;
    if (OnClicking)
        OnClicking(*button);
    button->Click();
    // A click whose handler threw did not move the game on: it must not hold off the stall.
    if (exceptions == before)
        Progress();
    else
        LogUtil::Log<AutoPlayer>("点击出错,不算进展", Engine::LogType::Warning);
    return true;
}

// Two limits hold together: after a click at 10.0 s the next look comes no earlier than 10.4 s,
// and looks that press nothing are at least 0.1 s apart.
void AutoPlayer::OnUpdate() {
    const double now = Engine::Time::RealtimeSinceStart();
    if (now - lastClick >= ThinkSeconds && now - lastLook >= LookSeconds) {
        lastLook = now;
        Act();
    }
    // Time that does not run (a paused battle) is not a stall.
    if (Engine::Time::TimeSinceStart() - lastProgress > StallSeconds && !stalled) {
        // Latched, so the warning and the quit happen once although later frames still find the
        // clock overdue.
        stalled = true;
        LogUtil::Log<AutoPlayer>("一分钟内没有进展，自动游玩结束", Engine::LogType::Warning);
        Engine::Application::Quit();
    }
}

void AutoPlayer::Act() {
    // A player can press nothing under a playing video; the bot lets it run to its end.
    if (GameLogic::ThirdInterface::RewardVideoOverlay::Showing())
        return;
    // Tips come before any screen logic, since a click made by a home or battle step may open one
    // that must be answered before the step goes on.
    if (AnswerTip())
        return;
    switch (screen) {
        // Nothing to press; the messages handled by OnLoadProgress, OnHome and OnBattle move the
        // bot on.
        case Screen::Loading:
            break;
        case Screen::Login:
            PlayLogin();
            break;
        case Screen::Home:
            PlayHome();
            break;
        case Screen::Battle:
            PlayBattle();
            break;
    }
}

// A tip asks something (resume the saved run? watch a video?): the bot says yes.
bool AutoPlayer::AnswerTip() {
    for (auto* tip : Utils::TipUtil::OpenTips()) {
        // The list may hold tips that are not on view, and those must not be answered.
        if (!tip->Visible() || !tip->Visible()->ActiveInHierarchy())
            continue;
        // The back button is tried when the confirm button cannot be pressed, so a tip that offers
        // nothing but a way back does not block the bot.
        if (Click(tip->ConfirmButton(), "提示确认") || Click(tip->BackButton(), "提示返回"))
            return true;
    }
    return false;
}

bool AutoPlayer::PlayLogin() {
    // The window is searched for again at each look until it turns up, then kept.
    if (!login)
        login = Engine::World::Current().FindObjectOfType<InitLogic::InitWindow>();
    return login && Click(login->LoginButton(), "登录");
}

// A state machine over homeStep: a step that needs a click returns and is entered again at the
// next look, a step with nothing left to do falls through to the following one.
bool AutoPlayer::PlayHome() {
    // Checked at home rather than when a run ends, so the last run still passes its summary and is
    // reported through OnBackHome before the application stops.
    if (runsFinished >= settings.runs) {
        LogUtil::Log<AutoPlayer>("自动游玩完成");
        Engine::Application::Quit();
        return true;
    }
    // The window is built by the scene's start routine, a few frames after the load.
    if (!home)
        home = Engine::World::Current().FindObjectOfType<GameLogic::SceneHome>();
    if (!home || !home->Window())
        return false;
    Engine::SceneObject* window = home->Window();
    if (!homeWindow) {
        homeWindow = window->GetComponent<UIHomeWindow>();
        levels = window->GetComponentInChildren<HomeWindowPart::LevelInfo>(true);
        tiers = window->GetComponentInChildren<HomeWindowPart::TierInfo>(true);
    }
    auto& user = GameLogic::Managers::UserManager::Instance();
    switch (homeStep) {
        case HomeStep::Video:
            // Advanced before the policy is asked, so the video is considered once per visit home,
            // whether or not the button can be pressed.
            homeStep = HomeStep::Level;
            if (policy.WatchVideo())
                return Click(ButtonAt(window, "Coin"), "金币视频");
            [[fallthrough]];
        case HomeStep::Level: {
            // The level selector steps one level per click.
            auto& level = GameLogic::Managers::LevelManager::Instance();
            // The step is left when the current level matches or the selector has no further level
            // that way. Going from level 2 to 5 takes three clicks in three looks, with the
            // current level read afresh each time.
            const int wanted = settings.climb ? level.UserMaxLevelId() : settings.level;
            if (levels && level.CurrentData().id < wanted && level.HasNextLevel())
                return Click(levels->BtnRight(), "下一关");
            if (levels && level.CurrentData().id > wanted && level.HasLastLevel())
                return Click(levels->BtnLeft(), "上一关");
            homeStep = HomeStep::Tier;
            [[fallthrough]];
        }
        case HomeStep::Tier: {
            // A climbing player takes the highest tier it has opened; any other plays the chosen one.
            auto& level = GameLogic::Managers::LevelManager::Instance();
            // This moves the tier upwards; a tier already at the highest opened one, or a window
            // without a tier selector, is left as it is.
            if (settings.climb && tiers && level.CurrentTier() < level.UserMaxTier())
                return Click(tiers->BtnRight(), "提高难度");
            homeStep = HomeStep::Role;
            [[fallthrough]];
        }
        case HomeStep::Role:
        case HomeStep::Upgrades:
            if (policy.GetStyle() == PlayerPolicy::Style::Idle) {
                // The profession is chosen as the role dialog's selection would.
                if (user.GetProfessionConfigOfId(settings.profession))
                    user.SetCurrentRoleId(settings.profession);
                // The idle style skips the role dialog altogether, and with it the upgrades.
                homeStep = HomeStep::Start;
            } else if (PlayRoleDialog()) {
                return true;
            }
            // PlayRoleDialog returns false both when it is finished and when it has to wait; the
            // step tells the two apart, and starting too early would cut the purchases short.
            if (homeStep != HomeStep::Start)
                return false;
            [[fallthrough]];
        case HomeStep::Start:
            // The step stays at Start, so the button is tried again at later looks until the scene
            // changes. A tip it raises is answered in between.
            return Click(ButtonAt(window, "Start"), "开始");
    }
    return false;
}

// Between runs: browse to the profession, select it, buy upgrades while the coins last, close.
bool AutoPlayer::PlayRoleDialog() {
    auto* dialog = homeWindow ? homeWindow->GetRoleDialog() : nullptr;
    if (!dialog) {
        homeStep = HomeStep::Start;
        return false;
    }
    // A hidden dialog means two things: at the Upgrades step the bot has closed it and is done, at
    // the Role step it has yet to open it.
    if (!dialog->IsShown()) {
        if (homeStep == HomeStep::Upgrades) {
            homeStep = HomeStep::Start;
            return false;
        }
        if (Click(ButtonAt(home->Window(), "Role"), "职业"))
            return true;
        homeStep = HomeStep::Start;  // no way into the dialog: play with what is chosen
        return false;
    }
    auto& user = GameLogic::Managers::UserManager::Instance();
    if (homeStep == HomeStep::Role) {
        // A profession without a config is not searched for, as stepping through the dialog would
        // not reach it; the one on display is then selected instead.
        if (dialog->CurrentId() != settings.profession && user.GetProfessionConfigOfId(settings.profession))
            return Click(dialog->RightButton(), "下一职业");
        // The step stays at Role while the select button can be pressed. Once it cannot, the
        // choice counts as settled and the same look goes on to the upgrades.
        if (Click(dialog->SelButton(), "选择职业"))
            return true;
        homeStep = HomeStep::Upgrades;
    }
    // The two lists run in parallel: the index the policy picks in one is used to press the button
    // in the other, so entries must be added to both or to neither.
    std::vector<Engine::Button*> buttons;
    std::vector<PlayerPolicy::Upgrade> upgrades;
    if (Engine::ScrollRect* area = dialog->PropertyArea(); area && area->Content())
        for (auto& child : area->Content()->Children()) {
            // A purchase redraws the list; the old lines are gone at the end of the frame.
            if (child->IsDestroyMarked())
                continue;
            if (auto* line = child->GetComponent<HomeWindowPart::Parts::RolePropertyLine>()) {
                buttons.push_back(line->AddPropertyButton());
                // A line that cannot be bought is kept with a cost of -1 rather than dropped,
                // which keeps the positions in step with the worths assigned below.
                upgrades.push_back({Clickable(line->AddPropertyButton()) ? line->Cost() : -1, 0});
            }
        }
    if (policy.GetStyle() == PlayerPolicy::Style::Expert) {
        // The dialog lists the properties in the order of the profession's data.
        const auto worths = UpgradeWorths();
        // Worths are matched by position alone, so with differing counts they would land on the
        // wrong lines; they are then left at 0.
        if (worths.size() == upgrades.size())
            for (std::size_t i = 0; i < worths.size(); ++i) upgrades[i].worth = worths[i];
    }
    // One purchase a look: the lines, their costs and the coins are read again before the next
    // pick.
    const int pick = policy.PickUpgrade(upgrades, user.Coin());
    if (pick != PlayerPolicy::NoPick)
        return Click(buttons[static_cast<std::size_t>(pick)], "升级");
    // The step remains Upgrades, and the next look that finds the dialog hidden takes that as the
    // sign to start.
    return Click(dialog->CloseBtn(), "关闭职业");
}

bool AutoPlayer::PlayBattle() {
    if (!battle)
        battle = Engine::World::Current().FindObjectOfType<GameLogic::SceneBattle>();
    if (!battle || !battle->Window())
        return false;
    // The summary stands for all four dialogs, which are looked up together; OnBattle clears them
    // for the next scene.
    if (!summary) {
        Engine::SceneObject* window = battle->Window();
        eventDialog = window->GetComponentInChildren<BattleWindowPart::EventDialog>(true);
        shop = window->GetComponentInChildren<BattleWindowPart::SkillShopDialog>(true);
        summary = window->GetComponentInChildren<BattleWindowPart::SummaryDialog>(true);
        pause = window->GetComponentInChildren<BattleWindowPart::PauseDialog>(true);
    }
    // The order is a priority: the summary ends the run, so it goes before an event or a shop, and
    // the copper video has its turn when none of the three is open.
    if (summary && summary->IsShown()) {
        // With the summary shown at 20 s, the back button is pressed at 24 s at the earliest.
        if (Engine::Time::RealtimeSinceStart() - summaryShown < ReadSummarySeconds)
            return false;
        return Click(summary->BackButton(), "返回");
    }
    if (eventDialog && eventDialog->IsShown())
        return PlayEvent();
    if (shop && shop->IsShown())
        return PlayShop();
    return PlayCopperVideo();
}

// Pause the fight, take the copper offer (its tip is answered like any other), play on.
bool AutoPlayer::PlayCopperVideo() {
    // Each state moves on before its click, so a button that cannot be pressed costs one look and
    // does not hold the sequence. The tip and the video that follow the offer are dealt with in
    // Act, which does not get here until they are gone.
    switch (copperVideo) {
        case CopperVideo::No:
            return false;
        case CopperVideo::Pause:
            copperVideo = CopperVideo::Offer;
            return Click(ButtonAt(battle->Window(), "HUD/SystemButton"), "暂停");
        case CopperVideo::Offer:
            copperVideo = CopperVideo::Resume;
            return Click(ButtonAt(battle->Window(), "Items/Coin"), "铜币视频");
        case CopperVideo::Resume:
            copperVideo = CopperVideo::No;
            // Without an open pause dialog there is nothing to resume, and the sequence just ends.
            return pause && pause->IsShown() && Click(pause->CloseBtn(), "继续");
    }
    return false;
}

bool AutoPlayer::PlayEvent() {
    // After a choice the dialog shows how it went and offers its close button.
    if (Click(eventDialog->CloseBtn(), "关闭"))
        return true;
    Engine::ScrollList* list = eventDialog->ScrollView();
    if (!list)
        return false;
    std::vector<Engine::Button*> buttons;
    std::vector<PlayerPolicy::Choice> choices;
    // Each item gets an entry, even one lacking a selection or a button, so the pick equals the
    // item's place in the list, which is also what OnEventChoice reports.
    for (int i = 0; i < list->Count(); ++i) {
        Engine::SceneObject& item = list->Item(i);
        auto* selection = item.GetComponent<BattleWindowPart::Selection>();
        auto* button = item.GetComponent<Engine::Button>();
        PlayerPolicy::Choice choice;
        // Whether a choice can be paid is read from the state of its button, not worked out from
        // the costs.
        choice.payable = selection && Clickable(button);
        if (selection) {
            choice.chance = selection->Data().random;
            choice.rewards = static_cast<int>(selection->Data().rewardList.size());
            choice.costs = static_cast<int>(selection->Data().costList.size());
            // Borrowed from the list item, so it is good only as long as that item lives.
            choice.data = &selection->Data();
        }
        buttons.push_back(button);
        choices.push_back(choice);
    }
    const int pick = policy.PickChoice(choices, BattleHero());
    // The NoPick test must come first, because the pick is used as an index right after it.
    if (pick == PlayerPolicy::NoPick || !Click(buttons[static_cast<std::size_t>(pick)], "选择"))
        return false;
    if (OnEventChoice)
        OnEventChoice(eventDialog->Data().eventName, pick, static_cast<int>(choices.size()));
    return true;
}

bool AutoPlayer::PlayShop() {
    // Asked once per visit; a policy asked anew at each look could change its mind halfway through
    // the shopping.
    if (!shopSkipDecided) {
        shopSkipDecided = true;
        shopSkipped = policy.SkipShop();
    }
    std::vector<Engine::Button*> buttons;
    std::vector<PlayerPolicy::Offer> offers;
    std::string names;
    for (const auto& card : shop->SkillCardInfos()) {
        if (!card)
            continue;
        // Empty cards were skipped above for both lists, so an offer's index still leads to its
        // own button.
        buttons.push_back(card->Button());
        offers.push_back(
            {card->SkillData().rarity, card->Price(), !Clickable(card->Button()), &card->SkillData()});
        names += (names.empty() ? "" : "、") + card->SkillData().skillName;
    }
    // What was offered, once per draw, so a resumed run's shop can be held against the original's.
    if (!shopListed && !names.empty()) {
        shopListed = true;
        LogUtil::Log<AutoPlayer>("技能商店出售：" + names);
    }
    // A player after one build looks at a second draw first when the first has none of it.
    if (!shopVideoDecided && !shopSkipped && policy.RedrawFirst(offers)) {
        // Set when a redraw is wanted, even if the click then fails: the bot goes on with the
        // present offers and does not ask for the video again below.
        shopVideoDecided = true;
        if (Click(shop->RefreshButton(), "刷新视频")) {
            // Tells OnUi that the next shop opening belongs to this same visit.
            redrawing = true;
            return true;
        }
    }
    // Read at each look, so what the last purchase cost is already accounted for.
    const int copper = BattleLogic::Managers::BattlePlayerManager::Instance().GetProperty(
        Data::PlayerPropertyEnum::Copper, 0);
    const int pick = shopSkipped ? PlayerPolicy::NoPick : policy.PickOffer(offers, copper, BattleHero());
    if (pick != PlayerPolicy::NoPick)
        return Click(buttons[static_cast<std::size_t>(pick)], "购买");
    // Nothing left worth the copper: a new draw for a video, now and then.
    if (!shopVideoDecided) {
        // When the policy wanted no early redraw, this is the visit's one question about the
        // video; afterwards an empty pick leads straight to closing.
        shopVideoDecided = true;
        if (policy.WatchVideo() && Click(shop->RefreshButton(), "刷新视频")) {
            redrawing = true;
            return true;
        }
    }
    return Click(shop->CloseBtn(), "关闭");
}

// The bot reads the battle log aloud, so a headless run can be followed.
void AutoPlayer::OnUi(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& message) {
    using Type = EventDefine::UIEventDefine::InBattleUI::BattleUIType;
    if (message.BattleUIType == Type::SkillShop) {
        // A shop opened again by its redraw is the same visit: one redraw a visit.
        shopVideoDecided = redrawing;
        shopSkipDecided = redrawing;
        // Used up by this opening: after a redraw both flags above stay true and the earlier skip
        // answer holds, while the next shop starts with both false.
        redrawing = false;
        // Cleared for a redraw as well, since its offers are new and need their own log line.
        shopListed = false;
        LogUtil::Log<AutoPlayer>("技能商店开启");
    }
    if (message.BattleUIType == Type::EventShow)
        if (const auto* event = std::any_cast<Data::RandomEvent::RandomEventData>(&message.Ob))
            LogUtil::Log<AutoPlayer>("事件：" + event->eventName + "，id:" + std::to_string(event->eventId));
    if (message.BattleUIType != Type::SendMessageInfo)
        return;
    // The pointer form of any_cast yields null when the payload is of another type, so such a
    // message is passed over instead of throwing.
    if (const auto* line = std::any_cast<std::string>(&message.Ob))
        LogUtil::Log("  " + Engine::Text::StripTags(*line));
}

void AutoPlayer::OnSummary(const EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow&) {
    summaryShown = Engine::Time::RealtimeSinceStart();
}

void AutoPlayer::OnLoadProgress(const EventDefine::InitEventDefine::LoadProgress& message) {
    Progress();
    // The screen test keeps later progress messages from sending the bot back to the login.
    if (message.Current == message.All && screen == Screen::Loading)
        screen = Screen::Login;
}

void AutoPlayer::OnHome(const SceneEventDefine::ChangeToHomeScene&) {
    // The whole state of the visit is reset before OnBackHome is called, so a callback finds the
    // bot ready for the next run.
    screen = Screen::Home;
    homeStep = HomeStep::Video;
    home = {};
    homeWindow = {};
    levels = {};
    tiers = {};
    Progress();
    // The first arrival, before any run has finished, is not reported.
    if (OnBackHome && runsFinished > 0)
        OnBackHome(runsFinished);
}

namespace {
int FightsFrom(const Data::LevelData& level, int layer) {
    int fights = 0;
    // Counts from the given layer inclusive: for enemy, other, random enemy, layer 0 gives 2 and
    // layer 1 gives 1. A negative layer is raised to 0 first, since the unsigned cast would turn
    // it into a huge index; a layer past the end gives 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, layer)); i < level.levelNodes.size(); ++i)
        fights += level.levelNodes[i].nodeType == Data::LevelNodeType::Enemy ||
                  level.levelNodes[i].nodeType == Data::LevelNodeType::RandomEnemy;
    return fights;
}
}  // namespace

// Only the expert asks for a hero; the others are not slowed by it.
HeroValuation::Hero AutoPlayer::BattleHero() const {
    HeroValuation::Hero hero;
    if (policy.GetStyle() != PlayerPolicy::Style::Expert)
        return hero;
    using namespace BattleLogic::Managers;
    using Data::RolePropertyEnum;
    if (auto role = RoleManager::Instance().PlayerRole()) {
        using Extensions::RoleExtensions;
        // Current life against original life gives the wound, from which the valuation derives
        // what healing is worth.
        hero.hp = RoleExtensions::GetCurrentProperty(*role, RolePropertyEnum::Hp);
        hero.maxHp = RoleExtensions::GetOriginProperty(*role, RolePropertyEnum::Hp);
        hero.atk = RoleExtensions::GetCurrentProperty(*role, RolePropertyEnum::Atk);
        hero.critRate = RoleExtensions::GetCurrentProperty(*role, RolePropertyEnum::CriticalStrikeRate);
        hero.critDamage = RoleExtensions::GetCurrentProperty(*role, RolePropertyEnum::CriticalStrikeDamage);
        hero.hpRecover = RoleExtensions::GetCurrentProperty(*role, RolePropertyEnum::HpRecover);
    }
    hero.copper = BattlePlayerManager::Instance().GetProperty(Data::PlayerPropertyEnum::Copper, 0);
    // The current layer is included in the count. Without a running battle the field keeps its
    // default.
    if (auto* battleManager = BattleManager::Current())
        hero.fightsLeft = FightsFrom(battleManager->LevelData(), battleManager->CurrentLayer());
    auto& skills = SkillManager::Instance();
    for (const auto& [id, level] : skills.PlayerSkills()) hero.skills[id] = level;
    // The existence test guards the lookup; an unknown id becomes null, which the valuation skips.
    hero.skillOf = [&skills](int id) { return skills.HasSkillData(id) ? &skills.GetSkillData(id) : nullptr; };
    hero.buffOf = [](int id) { return BuffManager::Instance().OriginBuffs().Find(id); };
    hero.amountOf = [](const Data::RandomEvent::EventData& e) { return e.GetWorkValue(); };
    return hero;
}

// Built from the profession with its upgrades applied. Skills and lookups stay unset, so damage is
// valued from attack and critical hits alone.
HeroValuation::Hero AutoPlayer::HomeHero() const {
    HeroValuation::Hero hero;
    auto& user = GameLogic::Managers::UserManager::Instance();
    const auto data = user.CreateProfessionDataCalculateOfId(settings.profession);
    for (const auto& p : data.propertyConfigs) {
        using Data::RolePropertyEnum;
        switch (p.propertyEnum) {
            case RolePropertyEnum::Hp:
                // Life starts full, so HealNeed comes to its base of 0.5 for this hero.
                hero.hp = hero.maxHp = p.value;
                break;
            case RolePropertyEnum::Atk:
                hero.atk = p.value;
                break;
            case RolePropertyEnum::CriticalStrikeRate:
                hero.critRate = p.value;
                break;
            case RolePropertyEnum::CriticalStrikeDamage:
                hero.critDamage = p.value;
                break;
            case RolePropertyEnum::HpRecover:
                hero.hpRecover = p.value;
                break;
        }
    }
    // Counts the whole selected level, which is why the level step at home has to come before the
    // upgrades.
    hero.fightsLeft = FightsFrom(GameLogic::Managers::LevelManager::Instance().CurrentData(), 0);
    return hero;
}

// What one purchase of each line of the role dialog brings, in the dialog's order.
std::vector<double> AutoPlayer::UpgradeWorths() const {
    auto& user = GameLogic::Managers::UserManager::Instance();
    const auto data = user.CreateProfessionDataCalculateOfId(settings.profession);
    const auto* upgrade = user.GetProfessionUpgradeConfigOfId(settings.profession);
    const HeroValuation::Hero hero = HomeHero();
    std::vector<double> worths;
    // Properties first, beans second: the result is matched to the dialog's lines by position. A
    // missing upgrade step counts as 0 and so yields a worth of 0, but still takes its place. A
    // life step of 10 with 12 fights ahead is worth 10 * min(12, 4) = 40.
    for (const auto& p : data.propertyConfigs) {
        const auto* step = upgrade ? upgrade->GetProperty(p.propertyEnum) : nullptr;
        worths.push_back(HeroValuation::Upgrade(p.propertyEnum, step ? step->value : 0, hero));
    }
    for (const auto& b : data.beans) {
        const auto* step = upgrade ? upgrade->GetPlayerProperty(b.playerProperty) : nullptr;
        worths.push_back(HeroValuation::Upgrade(b.playerProperty, step ? step->value : 0, hero));
    }
    return worths;
}

void AutoPlayer::OnBattle(const SceneEventDefine::ChangeToBattleScene&) {
    screen = Screen::Battle;
    battle = {};
    eventDialog = {};
    shop = {};
    summary = {};
    pause = {};
    // A copper sequence left unfinished in an earlier battle must not press buttons in this one.
    copperVideo = CopperVideo::No;
    Progress();
}

// A long fight is progress too: every turn counts.
void AutoPlayer::OnBattleTurn(const BattleEvent::BattleTurnEvent& message) {
    Progress();
    using TurnType = BattleEvent::BattleTurnEvent::TurnTypeEnum;
    if (message.TurnType == TurnType::Win)
        LogUtil::Log<AutoPlayer>("本场战斗胜利");
    // Now and then a fight is paused for the copper video, once its first turn has begun.
    if (message.TurnType == TurnType::Player && copperVideo == CopperVideo::No && !copperAsked) {
        // Set before the policy is asked, so a refusal also holds for the rest of the fight;
        // EnterRequest below opens the question again. The flag starts out true, so no video is
        // considered before the first such message.
        copperAsked = true;
        if (policy.WatchVideo())
            copperVideo = CopperVideo::Pause;
    }
    if (message.TurnType == TurnType::EnterRequest)
        copperAsked = false;
}

void AutoPlayer::OnBattleOut(const BattleEvent::BattleOutEvent& message) {
    Progress();
    using Out = BattleEvent::BattleOutEvent::BattleOutEnum;
    // Other ways out of a battle count as progress but not as a finished run.
    if (message.BattleOutType != Out::Win && message.BattleOutType != Out::Defeat)
        return;
    // PlayHome compares this count with the requested runs once the bot is back home.
    ++runsFinished;
    LogUtil::Log<AutoPlayer>(std::string(message.BattleOutType == Out::Win ? "胜利" : "失败") + "，已完成 " +
                             std::to_string(runsFinished) + " 局");
}

}  // namespace Runtime::AutoPlay
