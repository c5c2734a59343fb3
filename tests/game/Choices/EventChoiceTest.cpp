// Random events: the manager's pick, the amounts of entries, which choices are offered, costs
// and rewards by the roll, and the dialog's closing.
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/BattleEventManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/Selection.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/Choices/ChoicesFixture.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using namespace ChoicesTest;
using namespace Runtime::BattleLogic::Managers;
using namespace Runtime::Data::RandomEvent;
using BattleTest::BattleFixture;
using Runtime::Data::LevelNodeType;
using Runtime::Data::PlayerPropertyEnum;
using Runtime::Data::RolePropertyEnum;
using Runtime::Data::RoleTypeEnum;
using Runtime::EventDefine::UIEventDefine;
using Runtime::Extensions::RoleExtensions;
using Runtime::WindowLogic::Base::CButton;
using Runtime::WindowLogic::BattleWindowPart::Selection;

// The fixture is usually built from this level with startRun left false, so the hero exists but no
// node is walked and a test can send its own events undisturbed. The event-node test below makes
// its own level instead.
Runtime::Data::LevelData FightLevel() {
    return BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, 900}, {LevelNodeType::Enemy, 900}});
}

// A fixed amount of copper with no direction of its own: Work(true) takes it and Work(false)
// grants it, so the same helper serves cost lists and reward lists. Pass a positive amount in both
// cases.
EventData Copper(int amount) {
    EventData e;
    e.dependType = EventTypeEnum::Value;
    e.valueDepend = amount;
    e.targetType = EventTypeEnum::Player;
    e.targetPlayer = PlayerPropertyEnum::Copper;
    return e;
}

EventData CurrentHp(int amount) {
    EventData e;
    e.dependType = EventTypeEnum::Value;
    e.valueDepend = amount;
    e.targetType = EventTypeEnum::Role;
    // Aims at the hit points the hero has now, not at the maximum. One test below switches this
    // field to Origin to raise the maximum instead.
    e.targetRoleType = RoleTypeEnum::Current;
    e.targetRole = RolePropertyEnum::Hp;
    return e;
}

// With the defaults, a choice is free, rewards nothing and has a chance of 100. winInfo and
// defeatInfo stay unset, which lets the dialog close at once; tests that need a closing text set
// them on the returned value.
RandomEventSelectData Choice(std::string describe, std::vector<EventData> costs = {},
                             std::vector<EventData> rewards = {}, int random = 100) {
    RandomEventSelectData s;
    s.describe = std::move(describe);
    s.costList = std::move(costs);
    s.rewardList = std::move(rewards);
    // The chance in percent, compared with a roll: the reward comes when the roll is not above it.
    // At 60, a roll of 60 wins and 61 loses; at 0, even a roll of 1 loses.
    s.random = random;
    return s;
}

// Goes through the same kind of message the dialog listens to, not through a direct call on the
// dialog. Event 77 exists only in this message; it is not looked up in the manager.
void ShowEvent(ChoicesFixture& f, std::vector<RandomEventSelectData> choices) {
    RandomEventData data;
    data.eventId = 77;
    data.eventName = "测试事件";
    data.eventDescribe = "一段描述";
    data.selectsData = std::move(choices);
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
        UIEventDefine::InBattleUI::BattleUIType::EventShow, data);
    f.Battle.World.Step();  // the choices' start steps
}

// Both the item and its Selection are dereferenced unchecked, so call this only after ShowEvent
// and with an index below the list's Count. The reference belongs to the current event's items;
// fetch it again after showing another event.
Selection& ChoiceAt(ChoicesFixture& f, int i) {
    return *f.Event->ScrollView()->Item(i).GetComponent<Selection>();
}

// Asks for the state in the hierarchy, so the button counts as hidden too when a parent object is
// switched off.
bool CloseShown(ChoicesFixture& f) {
    return f.Event->CloseBtn()->GetSceneObject().ActiveInHierarchy();
}

TEST(BattleEventManagerTest, LoadsTheShippedEventsAndHandsOutIndependentCopies) {
    ChoicesFixture f(FightLevel());
    auto& events = BattleEventManager::Instance();
    // An assertion that stops the test, because the following lines index the list. The next test
    // also reads index 1, hence at least two events.
    ASSERT_GE(events.RandomEventDatas().size(), 2u);
    const int id = events.RandomEventDatas()[0].eventId;
    RandomEventData copy = events.CreateEventOfId(id);
    EXPECT_EQ(copy, events.RandomEventDatas()[0]);
    // Changing the nested choice text shows that the copy is deep: a second request for the same
    // id must still return the stored text.
    copy.selectsData.at(0).describe = "改过";
    EXPECT_NE(events.CreateEventOfId(id).selectsData[0].describe, "改过");

    // An unknown id both logs an error naming the id and throws; the two checks cover both halves.
    EXPECT_THROW(events.CreateEventOfId(9999), Engine::NullReferenceError);
    EXPECT_TRUE(f.Battle.World.Logged(Engine::LogType::Error, "BattleEventManager:9999不存在此id事件配置"));
}

TEST(BattleEventManagerTest, ShowEventPicksEveryListedIdAtRandomAndRejectsAnEmptyList) {
    ChoicesFixture f(FightLevel());
    auto& events = BattleEventManager::Instance();
    const std::vector<int> ids = {events.RandomEventDatas()[0].eventId, events.RandomEventDatas()[1].eventId};
    using Out = Runtime::EventDefine::BattleEvent::BattleOutEvent;
    Out message;
    message.BattleOutType = Out::BattleOutEnum::ShowEvent;
    message.Ob = ids;
    // If both ids are equally likely, the chance that 40 picks miss one of them is 2 in 2^40, so
    // the two non-zero checks below do not fail by bad luck.
    for (int i = 0; i < 40; ++i) events.ShowEvent(message);
    const std::vector<int>& seen = f.Log->EventIds;
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_NE(std::count(seen.begin(), seen.end(), ids[0]), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), ids[1]), 0);

    Out empty;
    empty.BattleOutType = Out::BattleOutEnum::ShowEvent;
    empty.Ob = std::vector<int>{};
    EXPECT_ANY_THROW(events.ShowEvent(empty));
}

TEST(EventDataTest, AmountsComeFromTheHeroTheRunOrAFixedValueAndApplyToTheTarget) {
    ChoicesFixture f(FightLevel());
    auto& hero = f.Battle.Hero();
    // The later arithmetic relies on these 87 hit points: 20 percent is 17.4, cut to 17, and
    // raising the maximum by 10 further down ends at 97.
    RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Hp, 87);
    f.SetCopper(50);

    EventData role;
    role.dependType = EventTypeEnum::Role;
    role.roleTypeEnumDepend = RoleTypeEnum::Current;
    role.rolePropertyDepend = RolePropertyEnum::Hp;
    role.percent = 20;
    EXPECT_EQ(role.GetWorkValue(), 17) << "87 at 20 percent, truncated";

    EventData player;
    player.dependType = EventTypeEnum::Player;
    player.playerDepend = {PlayerPropertyEnum::Copper, 50};
    EXPECT_EQ(player.GetWorkValue(), 25);
    player.playerDepend = {PlayerPropertyEnum::HpAdd, 50};
    // Adding the negated present value brings HpAdd to exactly 0 whatever the hero started with,
    // so 50 percent of it must be 0 too.
    BattlePlayerManager::Instance().AddPlayerProperty(
        PlayerPropertyEnum::HpAdd,
        -BattlePlayerManager::Instance().GetProperty(PlayerPropertyEnum::HpAdd, 0));
    EXPECT_EQ(player.GetWorkValue(), 0);
    EXPECT_EQ(Copper(12).GetWorkValue(), 12);

    // Forgets what setting up the copper may have shown, so the exact comparison below sees only
    // what Work sends.
    f.Log->Shown.clear();
    // True means paying: 50 - 30 = 20. The call with false below adds, 20 + 5 = 25.
    Copper(30).Work(true);
    EXPECT_EQ(f.Copper(), 20);
    EXPECT_EQ(f.Log->Shown, std::vector{UIEventDefine::InBattleUI::BattleUIType::UpdateRoleInfo})
        << "the copper counter is told";
    Copper(5).Work(false);
    EXPECT_EQ(f.Copper(), 25);

    EventData maxHp = CurrentHp(10);
    maxHp.targetRoleType = RoleTypeEnum::Origin;
    const int origin = RoleExtensions::GetOriginProperty(hero, RolePropertyEnum::Hp);
    maxHp.Work(false);
    EXPECT_EQ(RoleExtensions::GetOriginProperty(hero, RolePropertyEnum::Hp), origin + 10);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Hp), 97) << "a raised maximum heals";

    // Value is a source for an amount but no target to apply it to. Work then logs an error and
    // changes nothing, so the copper stays at 25.
    EventData wrong = Copper(5);
    wrong.targetType = EventTypeEnum::Value;
    wrong.Work(false);
    EXPECT_EQ(f.Copper(), 25);
    EXPECT_TRUE(f.Battle.World.Logged(Engine::LogType::Error, "RandomEventData:错误设置!"));
}

TEST(EventDataTest, AHealingEventNeverLiftsTheHitPointsAboveTheMaximumAndTheLogBlamesNoEnemy) {
    ChoicesFixture f(FightLevel());
    RecordingManager::Instance();
    auto& hero = f.Battle.Hero();
    RoleExtensions::SetOriginProperty(hero, RolePropertyEnum::Hp, 100);
    RoleExtensions::SetCurrentProperty(hero, RolePropertyEnum::Hp, 90);
    // 90 + 80 would be 170; the event stops at the maximum of 100.
    CurrentHp(80).Work(false);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Hp), 100);

    // A maximum lowered below the hit points: the next heal brings them down to it, and the
    // log says so without naming the enemy.
    RoleExtensions::SetOriginProperty(hero, RolePropertyEnum::Hp, 60);
    CurrentHp(10).Work(false);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Hp), 100) << "a heal never lowers";
    f.Log->Lines.clear();
    int really = 0;
    // Called directly on the hero, not through an event, and with different results: here the hit
    // points do end at the maximum. The second argument receives the change that really happened,
    // 60 - 100 = -40, not the 20 asked for.
    hero.Cure(20, really, "生命恢复");
    EXPECT_EQ(really, -40);
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(hero, RolePropertyEnum::Hp), 60);
    ASSERT_EQ(f.Log->Lines.size(), 1u);
    EXPECT_EQ(f.Log->Lines[0].find("敌人"), std::string::npos) << f.Log->Lines[0];
}

TEST(EventDialogTest, AChoiceIsOfferedOnlyWhileEveryCostCanBePaid) {
    ChoicesFixture f(FightLevel());
    RoleExtensions::SetCurrentProperty(f.Battle.Hero(), RolePropertyEnum::Hp, 40);
    f.SetCopper(30);
    // The amounts sit on both sides of the limit: 30 of 30 copper and 40 of 40 hit points can be
    // paid, 31 copper cannot. In the last choice 10 copper is affordable but 41 hit points are
    // not, and one failing cost is enough to refuse the whole choice.
    ShowEvent(f,
              {Choice("免费"), Choice("付30铜", {Copper(30)}), Choice("付31铜", {Copper(31)}),
               Choice("付全部生命", {CurrentHp(40)}), Choice("两项之一不够", {Copper(10), CurrentHp(41)})});
    EXPECT_TRUE(f.Event->IsShown());
    EXPECT_EQ(f.Event->TitleTxt()->GetText(), "测试事件");
    EXPECT_EQ(f.Event->EventInfo()->GetText(), "一段描述");
    EXPECT_FALSE(CloseShown(f)) << "a choice must be taken";

    const std::vector<bool> offered = {true, true, false, true, false};
    // Under each choice: what it costs now, and that it cannot be paid.
    const std::vector<std::string> terms = {"", "消耗 30 铜币", "条件不足  消耗 31 铜币", "消耗 40 生命值",
                                            "条件不足  消耗 10 铜币、41 生命值"};
    ASSERT_EQ(f.Event->ScrollView()->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        auto& item = f.Event->ScrollView()->Item(i);
        SCOPED_TRACE(ChoiceAt(f, i).Data().describe);
        const std::string& describe = ChoiceAt(f, i).Data().describe;
        EXPECT_EQ(Engine::Text::StripTags(ChoiceAt(f, i).Info()->GetText()),
                  terms[i].empty() ? describe : describe + "\n" + terms[i]);
        // A refused choice has no CButton component at all, so there is nothing to click; the mask
        // is switched on in exactly those cases.
        EXPECT_EQ(item.GetComponent<CButton>() != nullptr, offered[i]);
        EXPECT_EQ(ChoiceAt(f, i).Mask()->GetSceneObject().ActiveSelf(), !offered[i]);
    }

    // The empty path means the item itself, since the button sits on the item's root object.
    EXPECT_TRUE(ChoicesFixture::Click(f.Event->ScrollView()->Item(3), ""));
    EXPECT_EQ(RoleExtensions::GetCurrentProperty(f.Battle.Hero(), RolePropertyEnum::Hp), 1)
        << "paying the whole current Hp leaves 1";
    EXPECT_TRUE(f.Log->Has("你选择付全部生命"));
}

TEST(EventDialogTest, PayingExactlyTheCopperLeavesNoneAndTheRewardFollowsTheRoll) {
    struct Case {
        int random, roll;
        bool rewarded;
    };
    for (const Case c : {Case{100, 100, true}, Case{60, 60, true}, Case{60, 61, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "random " << c.random << " roll " << c.roll);
        // A new fixture for each row, so copper and dialog state from one roll cannot leak into
        // the next.
        ChoicesFixture f(FightLevel());
        f.SetCopper(30);
        ShowEvent(f, {Choice("赌一把", {Copper(30)}, {CurrentHp(0), Copper(100)}, c.random)});
        Selection& choice = ChoiceAt(f, 0);
        // The cost is taken before the roll and is not returned on a loss: 30 - 30 = 0, then 100
        // on a win or still 0. The zero hit point reward in front shows that an empty amount does
        // not stop the rewards after it.
        choice.TryCost();
        EXPECT_EQ(f.Copper(), 0);
        choice.Reward(c.roll);
        EXPECT_EQ(f.Copper(), c.rewarded ? 100 : 0);
    }
}

// A taken choice's closing text ends with what it changed; a gamble shows its odds.
TEST(EventDialogTest, TheOddsShowBeforeAndTheChangedFiguresAfter) {
    auto gamble = Choice("押上", {Copper(10), CurrentHp(5)}, {Copper(25)}, 60);
    gamble.winInfo = "你赢了!";
    gamble.defeatInfo = "你输了。";
    struct Case {
        int roll;
        const char* text;
    };
    // The closing text gives one net figure per property. A win is -10 + 25 = +15 copper, a loss
    // just -10; the 5 hit points are paid either way.
    for (const Case c : {Case{60, "你赢了!\n+15 铜币, -5 生命值"}, Case{61, "你输了。\n-10 铜币, -5 生命值"}}) {
        SCOPED_TRACE(c.roll);
        ChoicesFixture f(FightLevel());
        f.SetCopper(40);
        RoleExtensions::SetCurrentProperty(f.Battle.Hero(), RolePropertyEnum::Hp, 50);
        ShowEvent(f, {gamble});
        Selection& taken = ChoiceAt(f, 0);
        EXPECT_EQ(Engine::Text::StripTags(taken.Info()->GetText()),
                  "押上\n消耗 10 铜币、5 生命值  成功率 60%");
        taken.TryCost();
        taken.Reward(c.roll);
        EXPECT_EQ(f.Event->EventInfo()->GetText(), c.text);
    }
}

TEST(EventDialogTest, HalfChanceRewardsAboutHalfTheTime) {
    ChoicesFixture f(FightLevel());
    f.SetCopper(0);
    ShowEvent(f, {Choice("一半", {}, {Copper(1)}, 50)});
    Selection& choice = ChoiceAt(f, 0);
    // Reward without an argument rolls by itself, and each win adds one copper, so the copper
    // counts the wins. For 400 even chances the mean is 200 and the standard deviation 10, which
    // puts the limits five deviations away.
    for (int i = 0; i < 400; ++i) choice.Reward();
    EXPECT_GT(f.Copper(), 150);
    EXPECT_LT(f.Copper(), 250);
}

TEST(EventDialogTest, AClosingTextStaysUntilTheCloseButtonWhichCountsTheNodeAndMovesOn) {
    ChoicesFixture f(FightLevel());
    // A chance of 0 makes the click lose for certain. Only winInfo is set, and that is enough to
    // keep the dialog open although the text shown is the empty defeatInfo.
    auto with = Choice("碰运气", {}, {Copper(5)}, 0);
    with.winInfo = "成功了";
    ShowEvent(f, {with});
    const std::size_t before = f.Battle.Record->Beats.size();
    ASSERT_TRUE(ChoicesFixture::Click(f.Event->ScrollView()->Item(0), ""));
    EXPECT_EQ(f.Event->EventInfo()->GetText(), "") << "the roll failed and defeatInfo is empty";
    EXPECT_EQ(f.Event->ScrollView()->Count(), 0) << "the choices vanish";
    EXPECT_FALSE(f.Event->ScrollView()->GetSceneObject().ActiveInHierarchy()) << "and so does their box";
    EXPECT_TRUE(CloseShown(f));
    EXPECT_TRUE(f.Event->IsShown());
    EXPECT_EQ(f.Battle.Record->Beats.size(), before) << "nothing moves on before the close";

    ASSERT_TRUE(ChoicesFixture::Click(*f.Event->BasePlate(), "Close"));
    EXPECT_FALSE(f.Event->IsShown());
    const auto& beats = f.Battle.Record->Beats;
    // Stops the test before indexing if the beats are missing. The order matters: the node is
    // counted before the run is told to move on.
    ASSERT_GE(beats.size(), before + 2);
    EXPECT_EQ(beats[before].What, "Out.LayerAdd");
    EXPECT_EQ(beats[before + 1].What, "Out.Next");
}

// With 0 copper against a cost of 10, no choice can be clicked, so without the close button the
// player could not leave the event.
TEST(EventDialogTest, AnEventWhoseEveryChoiceIsMaskedCanBeClosed) {
    ChoicesFixture f(FightLevel());
    f.SetCopper(0);
    ShowEvent(f, {Choice("付钱", {Copper(10)})});
    EXPECT_TRUE(CloseShown(f));
}

TEST(EventDialogTest, AnEventNodeShowsItsEventAndAChoiceWithoutTextsClosesAtOnceAndTheNextNodeStarts) {
    ChoicesFixture f(BattleFixture::MakeLevel(0, {{LevelNodeType::Event, 1}, {LevelNodeType::Enemy, 900}}),
                     true);
    f.Battle.Record->CloseEvents = false;
    ASSERT_TRUE(f.Battle.World.StepUntil([&] { return f.Event->IsShown(); }, 60 * 5));
    // The extra step does what the ShowEvent helper does for the other tests: it lets the new
    // choices run their start steps before they are read or clicked.
    f.Battle.World.Step();
    EXPECT_EQ(f.Event->TitleTxt()->GetText(), "路边清泉");
    ASSERT_EQ(f.Event->ScrollView()->Count(), 3);
    ASSERT_TRUE(ChoicesFixture::Click(f.Event->ScrollView()->Item(2), ""));
    EXPECT_FALSE(f.Event->IsShown()) << "no closing text: the dialog closes at once";
    EXPECT_TRUE(f.Log->Has("你选择不去打扰,继续赶路"));
    const std::size_t layer = f.Battle.Record->IndexOf("Out.LayerAdd");
    EXPECT_EQ(f.Battle.Record->IndexOf("Out.Next"), layer + 1);
    EXPECT_TRUE(f.Battle.World.StepUntil([&] { return f.Battle.Record->Find("Out.UpdateRole"); }, 60 * 5))
        << "the fight node comes next";
}

TEST(EventDialogTest, ANewEventGetsFreshChoiceItems) {
    ChoicesFixture f(FightLevel());
    f.SetCopper(0);
    auto first = Choice("第一", {}, {Copper(1)});
    first.winInfo = "拿到了";
    ShowEvent(f, {first, Choice("第二")});
    ASSERT_TRUE(ChoicesFixture::Click(f.Event->ScrollView()->Item(0), ""));  // its closing text hides the list
    // The first click left 1 copper. This choice adds 10, giving 11; a Selection left over from
    // the first event on the same item would pay its 1 again and give 12.
    ShowEvent(f, {Choice("再一次", {}, {Copper(10)}), Choice("另一个")});
    EXPECT_TRUE(f.Event->ScrollView()->GetSceneObject().ActiveInHierarchy()) << "the list is back";
    auto& item = f.Event->ScrollView()->Item(0);
    EXPECT_EQ(item.GetComponents<Selection>().size(), 1u);
    ASSERT_TRUE(ChoicesFixture::Click(item, ""));
    EXPECT_EQ(f.Copper(), 11) << "only the new choice's reward";
}

}  // namespace
