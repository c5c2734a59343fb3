// The battle window and its HUD, played through: banners, hit-point displays, role bars, the
// pause and the summary at the end of a run.
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/ActionRoleInfo.h"
#include "Runtime/WindowLogic/BattleWindowPart/SummaryDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/TurnInfo.h"
#include "Runtime/WindowLogic/KeyboardManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/BattleWindow/BattleWindowFixture.h"
#include "support/RewardVideo.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using namespace BattleWindowTest;
using namespace Runtime::BattleLogic::Managers;
using Runtime::Data::RolePropertyEnum;
using Runtime::EventDefine::BattleEvent;
using Runtime::EventDefine::UIEventDefine;
using Runtime::Extensions::RoleExtensions;
using Runtime::WindowLogic::BattleWindowPart::SummaryDialog;
using Runtime::WindowLogic::BattleWindowPart::TurnInfo;
using UiType = UIEventDefine::InBattleUI::BattleUIType;

// Paths are read from the window's root; the tests append the names of inner parts to Summary.
const std::string Banner = "HUD/TurnInfo/TurnAmount";
const std::string HeroPanel = "HUD/Background/UserInfo/HpProgress";
const std::string EnemyBar = "HUD/ActionInfo/enemy/HpProgress";
const std::string Summary = "Dialog/SummaryDialog/Visible";

// The summary is one composed panel: what it shows lies inside it, one part under another with
// none over another, and the panel leaves the HUD's bottom button clear.
void ExpectSummaryComposed(BattleWindowFixture& ui) {
    using Rect = Engine::Transform::Rect;
    // The rectangles share the canvas's coordinates, with y at the lower edge and growing upwards,
    // so y + height is the top edge.
    const Rect plate = ui.At(Summary + "/BasePlate").GetTransform().CanvasRect();
    std::vector<std::pair<std::string, Rect>> shown;
    // Listed from top to bottom. Hidden parts are left out, so each shown part is compared with
    // the nearest shown one above it, whatever lies hidden between them.
    for (const char* part : {"Earnings", "Unlock", "Seed", "WhyLost", "Back"})
        if (ui.Shown(Summary + "/BasePlate/bg/" + part))
            shown.emplace_back(part, ui.At(Summary + "/BasePlate/bg/" + part).GetTransform().CanvasRect());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [name, r] = shown[i];
        EXPECT_GE(r.y, plate.y) << name;
        EXPECT_LE(r.y + r.height, plate.y + plate.height) << name;
        if (i > 0) {
            // The top of this part may touch the bottom of the one before but not pass it: if the
            // upper part begins at y 140, a part at y 100 may be at most 40 high.
            EXPECT_LE(r.y + r.height, shown[i - 1].second.y) << name << " under " << shown[i - 1].first;
        }
    }
    const Rect button = ui.At("HUD/Background/Btns/SkillInfo").GetTransform().CanvasRect();
    EXPECT_GT(plate.y, button.y + button.height) << "the panel leaves the role button clear";
    // The panel's top edge may reach 660 at most.
    EXPECT_LE(plate.y + plate.height, 960.0f - 300) << "and keeps well below the top edge";
}

// The text a hit-point display should show, current over maximum, such as "30/30". It is computed
// from the role at the time of the call, so it has to be taken again after each change.
std::string HpText(const Runtime::BattleLogic::Roles::Role& role) {
    return std::to_string(RoleExtensions::GetCurrentProperty(role, RolePropertyEnum::Hp)) + "/" +
           std::to_string(RoleExtensions::GetOriginProperty(role, RolePropertyEnum::Hp));
}

// The tips that are open now.
std::vector<Runtime::Utils::TipUtil::TipDialog*> OpenTips(Engine::World& world) {
    // A tip can hang in the persistent scene or in the active one, so both are searched. A dialog
    // can exist while its visible part is switched off, which is why the list is filtered
    // afterwards.
    std::vector<Runtime::Utils::TipUtil::TipDialog*> all, open;
    for (Engine::Scene* scene : {&world.PersistentScene(), &world.ActiveScene()})
        for (auto& root : scene->Roots()) root->GetComponentsInChildren(all, true);
    for (auto* tip : all)
        if (tip->Visible() && tip->Visible()->ActiveSelf())
            open.push_back(tip);
    return open;
}

// A bar is placed again only when what it stands over moved; then it follows at once.
TEST(BattleWindowTest, ARoleBarFollowsItsModelOnlyWhenTheModelMoved) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    auto& world = ui.Battle.World;
    // The enemy has walked in and stands at home while the turn's banner shows.
    ASSERT_TRUE(world.StepUntil([&] { return ui.Battle.Record->Find("TurnAmount"); }, 60 * 10));
    auto& model = *ui.Battle.Enemy().GetSceneObject();
    const Engine::Transform& bar = ui.At("HUD/ActionInfo/enemy").GetTransform();
    auto still = [&] { world.Step(1, 0); };  // a frame in which no time passes: nothing moves
    auto& t = model.GetTransform();
    // Low on the stage and towards its middle: the bar is held by neither its top nor its side.
    t.SetPosition({2.5f, t.Position().y - 5, t.Position().z});
    still();
    const auto barAt = bar.Position();
    ASSERT_NEAR(barAt.x, 2.5f, 1e-4f);
    // The stamp tells a fresh placement from none at all; the position alone could not, as placing
    // the bar again on the same spot would leave it equal.
    const std::uint64_t placed = bar.PlacementStamp();
    still();
    EXPECT_EQ(bar.PlacementStamp(), placed) << "nothing moved: the bar is not placed again";

    // Small enough a move to keep the bar away from the limits at the top and the side, so it
    // should follow by the full 0.2 and -0.3.
    t.SetPosition(t.Position() + Engine::Vector3{0.2f, -0.3f, 0});
    still();
    EXPECT_NEAR(bar.Position().x, barAt.x + 0.2f, 1e-4f) << "the model moved: the bar follows";
    EXPECT_NEAR(bar.Position().y, barAt.y - 0.3f, 1e-4f);
    // Moved with what carries it, the model moves on screen too.
    auto& carrier = model.Parent()->GetTransform();
    // The model's own local position is untouched here; only its parent moves. The drops add up,
    // -0.3 and -0.1, to the -0.4 checked below.
    carrier.SetPosition(carrier.Position() + Engine::Vector3{0, -0.1f, 0});
    still();
    EXPECT_NEAR(bar.Position().y, barAt.y - 0.4f, 1e-4f);
    // Moved away by anything else, the bar is put back over the model.
    ui.At("HUD/ActionInfo/enemy").GetTransform().SetPosition(barAt);
    still();
    EXPECT_NEAR(bar.Position().y, barAt.y - 0.4f, 1e-4f);
}

TEST(BattleWindowTest, AWonRunShowsItsBannersFollowsHitPointsAndEndsInTheSummary) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    auto& record = *ui.Battle.Record;
    auto& world = ui.Battle.World;
    // Also the starting point for the later checks: the banner has to be switched on by the fight
    // and not be there from the beginning.
    EXPECT_FALSE(ui.Shown(Banner)) << "no banner before the first fight";
    EXPECT_EQ(ui.Ui->PlayerInfo()->Role(), &ui.Battle.Hero()) << "the hero's bar binds when the hero is made";
    EXPECT_EQ(ui.TextAt(HeroPanel), HpText(ui.Battle.Hero()));

    // The steps of the fight are awaited by the names in the event record instead of by fixed
    // times, so a change in the length of a walk or a pause does not break the test.
    ASSERT_TRUE(world.StepUntil([&] { return record.Find("Turn.EnterRequest"); }, 60 * 10));
    EXPECT_TRUE(ui.Shown(Banner));
    EXPECT_EQ(ui.TextAt(Banner), "发现敌人!");
    EXPECT_EQ(ui.Ui->EnemyInfo()->Role(), &ui.Battle.Enemy()) << "the enemy's bar binds to the new enemy";
    EXPECT_EQ(ui.TextAt(EnemyBar), HpText(ui.Battle.Enemy()));
    // The slider runs to the enemy's maximum of 30, not to a fraction of 1, so its value can be
    // the hit points themselves.
    EXPECT_EQ(ui.At(EnemyBar).GetComponent<Engine::Slider>()->MaxValue(),
              RoleExtensions::GetOriginProperty(ui.Battle.Enemy(), RolePropertyEnum::Hp));

    // The turn banner pops from double size to normal size in half a second, drawn from a font as
    // large as the pop so that it only ever shrinks (a scale of at most 1).
    ASSERT_TRUE(world.StepUntil([&] { return record.Find("TurnAmount"); }, 60 * 10));
    EXPECT_EQ(ui.TextAt(Banner), "第1回合");
    // The scale as a multiple of the resting one, so 1 is the normal size and 2 the start of the
    // pop, whatever RestScale is.
    auto size = [&] { return ui.At(Banner).GetTransform().LocalScale().x / TurnInfo::RestScale; };
    // The tolerance leaves room for a frame of shrinking that may already have passed when the
    // wait ends.
    EXPECT_NEAR(size(), 2.0f, 0.1f) << "it pops at double size";
    EXPECT_LE(ui.At(Banner).GetTransform().LocalScale().x, 1.0f);
    // Half of the half second. A sine ease-out has then covered sin(45°), about 0.71 of the way
    // from 2 to 1, which gives about 1.29; a linear one would still be at 1.5.
    world.StepSeconds(0.25f);
    EXPECT_GT(size(), 1.0f);
    EXPECT_LT(size(), 1.5f) << "a sine ease-out is past its middle at half time";
    // 0.25 + 0.3 passes the half second, so the size must have settled exactly and not just
    // nearly.
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(size(), 1.0f);

    // The enemy's first hit shows in the hero's panel; its bar floats over the enemy's head but
    // keeps to the enemy's half of the screen while the enemy strikes.
    const std::string fullHero = ui.TextAt(HeroPanel);
    // Both conditions are needed: the enemy's turn begins before its blow lands, and only the
    // changed text shows that the blow has landed.
    ASSERT_TRUE(world.StepUntil([&] { return record.Find("Turn.Enemy") && ui.TextAt(HeroPanel) != fullHero; },
                                60 * 10));
    EXPECT_EQ(ui.TextAt(HeroPanel), HpText(ui.Battle.Hero()));
    EXPECT_EQ(ui.TextAt(EnemyBar), HpText(ui.Battle.Enemy())) << "the hero hit first";
    // World positions, with the middle of the stage at x = 0, the hero's half below it and the
    // enemy's above. The three are read in the same frame, so they can be compared.
    const auto enemyAt = ui.Battle.Enemy().GetPosition();
    const auto barAt = ui.At("HUD/ActionInfo/enemy").GetTransform().Position();
    const auto heroBarAt = ui.At("HUD/ActionInfo/player").GetTransform().Position();
    EXPECT_LT(enemyAt.x, 0.0f) << "the enemy is over at the hero, striking";
    EXPECT_GT(barAt.x, 0.0f);
    EXPECT_LT(heroBarAt.x, 0.0f);
    // The extent is divided by 100 to bring it to the units of the role's position; the bar has to
    // be higher than the top of the model, not just higher than its origin.
    EXPECT_GT(barAt.y, enemyAt.y + ui.Battle.Enemy().AnimationControl->Extent().top / 100)
        << "above the head";

    ASSERT_TRUE(world.StepUntil([&] { return record.Find("Turn.Win"); }, 60 * 30));
    EXPECT_EQ(ui.TextAt(Banner), "胜利!");
    // The banner stays up through the win and goes when the run moves on to the next layer, so the
    // check has to wait for that event.
    ASSERT_TRUE(world.StepUntil([&] { return record.Find("Out.LayerAdd"); }, 60 * 5));
    EXPECT_FALSE(ui.Shown(Banner)) << "moving on hides the banner";

    ASSERT_TRUE(ui.Battle.PlayToEnd());
    // The event's value is the reward, and the coin text below is checked against it. The pointer
    // must be there before it is used, hence the assert.
    const auto* won = record.Find("Summary.Win");
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(ui.Shown(Summary));
    EXPECT_EQ(ui.TextAt(Summary + "/BasePlate/Title/Info"), "游戏胜利");
    // A win's moment: the hero cheers and the coins count up to the reward.
    EXPECT_EQ(ui.Battle.Hero().AnimationControl->GetAnimator()->CurrentStateName(), "6_Victory");
    const std::string amount = Summary + "/BasePlate/bg/Earnings/ItemBg";
    // Read before time is stepped on: the count begins at 0.
    EXPECT_EQ(ui.TextAt(amount), "x0");
    world.StepSeconds(SummaryDialog::CountSeconds / 2);
    // The text is "x" and a number, so the first character is cut off before it is parsed. Halfway
    // through, the count has to lie strictly between 0 and the reward.
    const int counting = std::stoi(ui.TextAt(amount).substr(1));
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, won->Value);
    // With the half already stepped this makes one and a half times the count's length, so it must
    // stand at the full reward and not run past it.
    world.StepSeconds(SummaryDialog::CountSeconds);
    EXPECT_EQ(ui.TextAt(amount), "x" + std::to_string(won->Value));
    EXPECT_FALSE(ui.Shown(Summary + "/BasePlate/Close")) << "the summary cannot be closed, only left";
    const auto plate = ui.At(Summary + "/BasePlate").GetTransform().CanvasRect();
    const auto back = ui.At(Summary + "/BasePlate/bg/Back").GetTransform().CanvasRect();
    // Compares the middles of the two rectangles, so the widths of the button and the panel may
    // change freely.
    EXPECT_NEAR(back.x + back.width / 2, plate.x + plate.width / 2, 0.5f) << "the way home is centred";
    ExpectSummaryComposed(ui);
    world.StepSeconds(4);  // past the moment the shop opens after a won fight
    EXPECT_FALSE(ui.Shown("Dialog/SkillShopInfo/Visible")) << "the run is over: no shop over the summary";
    // Leaving is the last step, as it asks for the main screen.
    ui.Click(Summary + "/BasePlate/bg/Back");
    EXPECT_NE(record.Find("Out.BackMain"), nullptr);
}

TEST(BattleWindowTest, ALostRunShowsTheDefeatBannerAndSummary) {
    BattleWindowFixture ui;
    // The enemy has too many hit points to fall first and hits hard enough to end the hero's run
    // with a blow.
    ui.StartFight(100000, 100000);
    ASSERT_TRUE(ui.Battle.PlayToEnd());
    EXPECT_EQ(ui.TextAt(Banner), "失败!");
    EXPECT_EQ(ui.TextAt(Summary + "/BasePlate/Title/Info"), "游戏失败");
    const auto* lost = ui.Battle.Record->Find("Summary.Defeat");
    ASSERT_NE(lost, nullptr);
    // No time is stepped before this check, unlike after a win, where the same text starts at
    // "x0".
    EXPECT_EQ(ui.TextAt(Summary + "/BasePlate/bg/Earnings/ItemBg"), "x" + std::to_string(lost->Value))
        << "a defeat shows its reward at once";
    EXPECT_FALSE(ui.Shown(Summary + "/BasePlate/bg/Unlock"));
    // The two parts take turns: a defeat explains the loss and hides what a win would have
    // unlocked.
    EXPECT_TRUE(ui.Shown(Summary + "/BasePlate/bg/WhyLost"));
    ExpectSummaryComposed(ui);
}

TEST(BattleWindowTest, TheSummaryOffersToDoubleOnlyInsideTheEditor) {
    BattleWindowFixture ui;
    // No fight is needed here; the window is opened and the summary is called up by sending its
    // message directly.
    ui.Open(BattleTest::BattleFixture::MakeLevel(0, {{Runtime::Data::LevelNodeType::Enemy, 1}}));
    auto& user = Runtime::GameLogic::Managers::UserManager::Instance();
    // Taken before anything is shown, so the check at the end counts what was paid over the whole
    // test.
    const int coins = user.Coin();
    using Show = UIEventDefine::InBattleUI::SummaryDialogShow;
    const std::string doubleButton = Summary + "/BasePlate/bg/Double";
    Show::SendEventMessage(35, Show::SummaryTypeEnum::Win);
    EXPECT_FALSE(ui.Shown(doubleButton)) << "a device build has no doubled reward to offer";
    // The summary decides on the button when its message arrives, so the message has to be sent
    // again after the switch.
    Engine::Application::SetEditor(true);
    Show::SendEventMessage(35, Show::SummaryTypeEnum::Win);
    ASSERT_TRUE(ui.Shown(doubleButton));
    ui.Click(doubleButton);
    // Exactly 35 more after two shows and one click: showing the summary pays nothing by itself,
    // and the click pays the amount once before it leaves for the main screen.
    EXPECT_EQ(user.Coin(), coins + 35);
    EXPECT_NE(ui.Battle.Record->Find("Out.BackMain"), nullptr);
}

// With the damage statistics open the banner pops in the room beside them, never across them.
TEST(BattleWindowTest, TheTurnBannerKeepsClearOfTheOpenDamagePanel) {
    BattleWindowFixture ui;
    // An enemy with many hit points and a weak blow keeps the fight going while the banner is
    // watched.
    ui.StartFight(500, 1);
    // Opened before the first turn, so the banner already has to find its place beside the panel
    // when it pops.
    ui.Click("HUD/Record/Button");
    auto& world = ui.Battle.World;
    ASSERT_TRUE(world.StepUntil([&] { return ui.Battle.Record->Find("TurnAmount"); }, 60 * 10));
    const auto panel = ui.At("HUD/Record/bg").GetTransform().CanvasRect();
    auto* text = ui.At(Banner).GetComponent<Engine::Text>();
    // The world steps in the loop's last part, so the first pass measures the very frame of the
    // pop, when the text is widest, and the rest follow it as it shrinks.
    for (int frame = 0; frame < 40; ++frame, world.Step()) {
        // "第1回合": three wide glyphs and a digit of about half an em.
        const float half =
            3.6f * static_cast<float>(text->FontSize()) * ui.At(Banner).GetTransform().LocalScale().x / 2;
        // The canvas is measured from its middle, so its right edge lies at 540 and a centred
        // banner at 0.
        const float centre = ui.At(Banner).GetTransform().CanvasPivot().x;
        // Half the estimated width on either side of the centre: at a font size of 100 and a scale
        // of 1 the text is 360 wide, so its left edge is 180 from the centre. The estimate is a
        // little above the 3.5 em of the glyphs.
        ASSERT_GE(centre - half, panel.x + panel.width) << "frame " << frame;
        ASSERT_LE(centre + half, 540.0f) << "frame " << frame;
    }
    ui.Click("HUD/Record/Button");
    // One frame is given for the banner to go back to the middle after the panel folds.
    world.Step();
    EXPECT_NEAR(ui.At(Banner).GetTransform().CanvasPivot().x, 0.0f, 1.0f) << "centred again once folded";
}

TEST(BattleWindowTest, TheSummarySaysWhichLevelAWinUnlocked) {
    BattleWindowFixture ui;
    ui.Open(BattleTest::BattleFixture::MakeLevel(0, {{Runtime::Data::LevelNodeType::Enemy, 1}}));
    using Show = UIEventDefine::InBattleUI::SummaryDialogShow;
    const std::string unlock = Summary + "/BasePlate/bg/Unlock";
    // Sent before the level has been won, so there is nothing to announce although the summary
    // itself is a win.
    Show::SendEventMessage(35, Show::SummaryTypeEnum::Win);
    EXPECT_FALSE(ui.Shown(unlock)) << "a win that opened nothing new";
    // Has to come before the message, because the summary looks at what was unlocked when it is
    // shown.
    Runtime::GameLogic::Managers::LevelManager::Instance().Win(false);  // what the run's end does first
    Show::SendEventMessage(35, Show::SummaryTypeEnum::Win);
    EXPECT_TRUE(ui.Shown(unlock));
    EXPECT_EQ(ui.TextAt(unlock), "关卡2已解锁");
    ExpectSummaryComposed(ui);
    // The unlocked level is still unlocked; the kind of summary alone must hide the line.
    Show::SendEventMessage(35, Show::SummaryTypeEnum::Defeat);
    EXPECT_FALSE(ui.Shown(unlock));
}

TEST(BattleWindowTest, RoleBarsBindOnlyToTheirKindOfRole) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    // The enemy's bar is bound by the time the fight is entered, so the test begins with both bars
    // holding a role.
    ASSERT_TRUE(ui.Battle.World.StepUntil([&] { return ui.Battle.Record->Find("Turn.EnterRequest"); }, 600));
    auto* enemyBar = ui.Ui->EnemyInfo();
    auto* heroBar = ui.Ui->PlayerInfo();
    using Show = UIEventDefine::InBattleUI::CommonUiShow;
    // The messages carry the role as a Ref, so the payloads are built once here and sent again
    // below.
    Engine::Ref<Runtime::BattleLogic::Roles::Role> hero(&ui.Battle.Hero());
    Engine::Ref<Runtime::BattleLogic::Roles::Role> enemy(&ui.Battle.Enemy());

    EXPECT_TRUE(ui.Shown(EnemyBar));
    // No payload at all. Only the enemy's bar reacts; the hero's keeps its role, which is checked
    // three lines on.
    Show::SendEventMessage(UiType::BindingUi);
    EXPECT_EQ(enemyBar->Role(), nullptr) << "nothing bound: the enemy bar lets go";
    EXPECT_FALSE(ui.Shown(EnemyBar)) << "an unbound bar shows no 0/0 in mid-air";
    EXPECT_EQ(heroBar->Role(), hero.Get());
    // Bound again first, so that the payload of 42 has a role to drive out; otherwise the null
    // check would pass without it.
    Show::SendEventMessage(UiType::BindingUi, enemy);
    Show::SendEventMessage(UiType::BindingUi, 42);
    EXPECT_EQ(enemyBar->Role(), nullptr) << "a payload that is no role unbinds the enemy bar";
    Show::SendEventMessage(UiType::BindingUi, enemy);
    EXPECT_EQ(enemyBar->Role(), enemy.Get());
    EXPECT_TRUE(ui.Shown(EnemyBar));

    // Run-wide numbers refresh the copper counter, never a hit-point display.
    const std::string heroText = ui.TextAt(HeroPanel), enemyText = ui.TextAt(EnemyBar);
    // The values change behind the displays' backs, to numbers that differ from what is shown, so
    // a refresh that should not happen would be seen in the text.
    RoleExtensions::SetCurrentProperty(ui.Battle.Hero(), RolePropertyEnum::Hp, 3);
    RoleExtensions::SetCurrentProperty(ui.Battle.Enemy(), RolePropertyEnum::Hp, 4);
    BattlePlayerManager::Instance().AddPlayerProperty(Runtime::Data::PlayerPropertyEnum::Copper, 7);
    // Without a role in it the message is about the run as a whole: the counter takes the new
    // copper, and both hit-point texts must stay as they were saved above.
    Show::SendEventMessage(UiType::UpdateRoleInfo);
    EXPECT_EQ(ui.TextAt("Items/Coin"), std::to_string(BattlePlayerManager::Instance().GetProperty(
                                           Runtime::Data::PlayerPropertyEnum::Copper, 0)));
    EXPECT_EQ(ui.TextAt(HeroPanel), heroText);
    EXPECT_EQ(ui.TextAt(EnemyBar), enemyText);
    // A message about one role refreshes that role's displays only.
    Show::SendEventMessage(UiType::UpdateRoleInfo, enemy);
    EXPECT_EQ(ui.TextAt(EnemyBar), HpText(ui.Battle.Enemy()));
    EXPECT_EQ(ui.TextAt(HeroPanel), heroText);
}

TEST(BattleWindowTest, ButtonsTakeTheirPressedAndDisabledLooksFromTheirPictureNames) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    // A dialog's buttons take their looks when it first shows.
    UIEventDefine::InBattleUI::SummaryDialogShow::SendEventMessage(
        5, UIEventDefine::InBattleUI::SummaryDialogShow::SummaryTypeEnum::Defeat);
    struct Case {
        std::string path;
        const char* pressed;
        const char* disabled;
    };
    // One button of the HUD, one inside a dialog and one plate, so the rule is checked both for
    // what shows from the start and for what shows later.
    for (const Case& c : {Case{"HUD/SystemButton", "ButtonGoldPressed", "ButtonGoldDisabled"},
                          Case{Summary + "/BasePlate/bg/Back", "ButtonGoldPressed", "ButtonGoldDisabled"},
                          Case{"Items/Coin", "", ""}}) {  // an inset plate has no pressed look
        SCOPED_TRACE(c.path);
        auto* button = ui.At(c.path).GetComponent<Runtime::WindowLogic::Base::CButton>();
        // Asserted, as the button is used right after.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->PressedSprite(), c.pressed);
        EXPECT_EQ(button->DisabledSprite(), c.disabled);
    }
}

TEST(BattleWindowTest, PauseStopsTimeUntilClosedAndTheWayHomeIsConfirmedWhilePaused) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    const std::string pause = "Dialog/PauseDialog/Visible";
    // The pause sets the time scale to 0 for everything that runs on scaled time; the world can
    // still be stepped, as below.
    ui.Click("HUD/SystemButton");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(ui.Shown(pause));
    EXPECT_EQ(ui.TextAt(pause + "/BasePlate/Title/Info"), "暂停");
    ui.Battle.World.Step();  // the sliders start when the dialog first shows
    EXPECT_EQ(ui.TextAt(pause + "/BasePlate/bg/Music"), "音乐:10");

    auto* music = ui.At(pause + "/BasePlate/bg/Music").GetComponentInChildren<Engine::Slider>();
    // Setting the slider is enough to pass the volume on to the sound manager and to rewrite the
    // label; no confirmation and no frame lies in between.
    music->SetValue(20);
    EXPECT_EQ(Runtime::GameLogic::Managers::SoundManager::Instance().BGMVolume(), 20);
    EXPECT_EQ(ui.TextAt(pause + "/BasePlate/bg/Music"), "音乐:20");

    ui.Click(pause + "/BasePlate/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(ui.Shown(pause));

    // Closing gave time its speed back, so the dialog is opened a second time to test leaving from
    // a paused battle.
    ui.Click("HUD/SystemButton");
    ui.Click(pause + "/BasePlate/bg/BackMain");
    auto tips = OpenTips(ui.Battle.World.World());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->TitleText()->GetText(), "确认退出?");
    EXPECT_EQ(tips[0]->InfoText()->GetText(), "是否确认回到主界面?");
    // Checked between the two clicks: the first may only ask, and the event must come from the
    // second.
    EXPECT_EQ(ui.Battle.Record->Find("Out.BackMain"), nullptr) << "only the confirmation leaves";
    // The tip is found through the scenes and not at a path of the window, so its button is
    // clicked directly.
    tips[0]->ConfirmButton()->Click();
    EXPECT_NE(ui.Battle.Record->Find("Out.BackMain"), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "time is still stopped when the run is left";
}

// A video service that keeps the reward until the test lets the video end.
class HeldAd : public Runtime::GameLogic::ThirdInterface::IAdInterface {
  public:
    // Keeps the callback instead of calling it, so the test can look at the copper between the
    // click and the end of the video.
    void ShowAd(std::function<void()> callback) override { Reward = std::move(callback); }
    void InitAd() override {}
    void LoadAd() override {}
    std::function<void()> Reward;
};

TEST(BattleWindowTest, CopperForAVideoIsOfferedOnlyWhileTimeStands) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    auto& players = BattlePlayerManager::Instance();
    // Reads the balance anew at each call; the displayed text is compared with it separately.
    auto copper = [&] { return players.GetProperty(Runtime::Data::PlayerPropertyEnum::Copper, 0); };
    auto& world = ui.Battle.World.World();
    const int before = copper();
    EXPECT_EQ(ui.TextAt("Items/Coin"), std::to_string(before));

    // The battle has not been paused yet, so the same click that opens the offer below must do
    // nothing here.
    ui.Click("Items/Coin");
    EXPECT_TRUE(OpenTips(world).empty()) << "no offer while the battle runs";

    struct Case {
        bool withAd;
    };
    // With no service set, the confirmation pays at once; with one, only its callback does.
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.withAd ? "with a video service" : "without one");
        // A new one for each round, so a stored callback can come only from this round's click.
        auto ad = std::make_shared<HeldAd>();
        Runtime::GameLogic::ThirdInterface::IAdInterface::SetCurrent(c.withAd ? ad : nullptr);
        // Read again in each round, because the round before has already paid 20.
        const int start = copper();
        // The pause is opened first: the offer depends on time standing still.
        ui.Click("HUD/SystemButton");
        ui.Click("Items/Coin");
        auto tips = OpenTips(world);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0]->TitleText()->GetText(), "获取财富");
        EXPECT_EQ(tips[0]->InfoText()->GetText(), "是否观看广告获取20财富");
        EXPECT_EQ(
            tips[0]->ConfirmButton()->GetSceneObject().GetComponentInChildren<Engine::Text>()->GetText(),
            "是");
        EXPECT_EQ(tips[0]->BackButton()->GetSceneObject().GetComponentInChildren<Engine::Text>()->GetText(),
                  "否");
        tips[0]->ConfirmButton()->Click();
        if (c.withAd) {
            EXPECT_EQ(copper(), start) << "nothing before the video has been watched";
            ASSERT_TRUE(ad->Reward);
            ad->Reward();
        }
        // Both ways pay the same 20 named in the offer, and the counter shows it without a frame
        // being stepped.
        EXPECT_EQ(copper(), start + 20);
        EXPECT_EQ(ui.TextAt("Items/Coin"), std::to_string(start + 20));
        // Lets time run again, so that the next round can open the pause with the same button.
        ui.Click("Dialog/PauseDialog/Visible/BasePlate/Close");
    }
}

TEST(BattleWindowTest, TheCopperOfferPaysThroughTheRealVideoOnlyWhenItIsWatched) {
    using namespace RewardVideoTest;
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    auto& world = ui.Battle.World;
    auto copper = [] {
        return BattlePlayerManager::Instance().GetProperty(Runtime::Data::PlayerPropertyEnum::Copper, 0);
    };
    // Opened once for all three viewings; the pause has to outlast each video for the next offer
    // to be made.
    ui.Click("HUD/SystemButton");
    // Only a video watched to its end pays. Closing it early and having none to show both leave
    // the balance alone.
    for (auto [viewing, paid] : {std::pair{Viewing::Watched, true}, std::pair{Viewing::Closed, false},
                                 std::pair{Viewing::NoInventory, false}}) {
        SCOPED_TRACE(ToString(viewing));
        // Has to be in place before the offer is confirmed, as the confirmation starts the video.
        InstallAdService(world, viewing);
        const int before = copper();
        ui.Click("Items/Coin");
        auto tips = OpenTips(world.World());
        ASSERT_EQ(tips.size(), 1u);
        tips[0]->ConfirmButton()->Click();
        // The battle stays paused under the video; the clip runs on real time.
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        // Without inventory there is no video to end, so false is the expected answer in that
        // round.
        EXPECT_EQ(EndVideo(world, viewing), viewing != Viewing::NoInventory);
        // Measured from this round's own balance: the 20 paid in the first round are already in it
        // for the other two.
        EXPECT_EQ(copper(), before + (paid ? 20 : 0));
        EXPECT_EQ(ui.TextAt("Items/Coin"), std::to_string(copper()));
    }
}

// Esc skips the clip and nothing else: the pause it was offered from stays open, unpaid.
TEST(BattleWindowTest, EscapeDuringTheCopperVideoSkipsItAndKeepsThePause) {
    using namespace RewardVideoTest;
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    // The result is not used; the call makes sure the manager is there to hear the Escape key in
    // this test.
    Runtime::WindowLogic::KeyboardManager::Instance();
    auto& world = ui.Battle.World;
    const auto copper = [] {
        return BattlePlayerManager::Instance().GetProperty(Runtime::Data::PlayerPropertyEnum::Copper, 0);
    };
    ui.Click("HUD/SystemButton");
    // A viewing that would pay if it ran to its end, so the unpaid result below can only come from
    // the skip.
    InstallAdService(world, Viewing::Watched);
    const int before = copper();
    ui.Click("Items/Coin");
    auto tips = OpenTips(world.World());
    ASSERT_EQ(tips.size(), 1u);
    tips[0]->ConfirmButton()->Click();
    ASSERT_NE(Overlay(), nullptr);
    // The video gets one frame on screen before the key is pressed.
    world.Step();
    // Takes effect in the step that follows, not in this call, so the overlay is looked at only
    // after it.
    Engine::Input::PressKey(Engine::Key::Escape);
    world.Step();
    EXPECT_EQ(Overlay(), nullptr);
    // Time for anything that the same key press might have closed a little later; the pause must
    // still be there and the time scale still 0.
    world.StepSeconds(1);
    EXPECT_TRUE(ui.Shown("Dialog/PauseDialog/Visible"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Ten seconds more, so that a reward that was only delayed and not cancelled would have
    // arrived.
    world.StepSeconds(10);
    EXPECT_EQ(copper(), before);
}

}  // namespace
