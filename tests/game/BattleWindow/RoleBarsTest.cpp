// The bars over the roles and the bottom panel: names, the trail a blow leaves, the enemy's bar
// leaving with the enemy, the log folding away.
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/WindowLogic/BattleWindowPart/HpBar.h"
#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/WindowLogic/BattleWindowPart/LogFold.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/BattleWindow/BattleWindowFixture.h"

namespace {

using namespace BattleWindowTest;
using Runtime::Extensions::RoleExtensions;
using Runtime::WindowLogic::BattleWindowPart::HpBar;
using Runtime::WindowLogic::BattleWindowPart::LogFold;

const std::string EnemyBar = "HUD/ActionInfo/enemy/HpProgress";
const std::string HeroBar = "HUD/ActionInfo/player/HpProgress";

// The fight runs through one enemy's life: the first blow, its trail, the death, the bar going.
// Each wait must come before the checks after it, since they read the state that wait ended on.
TEST(RoleBarsTest, NameTheirRolesTrailEachBlowAndTheEnemysLeavesWithIt) {
    BattleWindowFixture ui;
    ui.StartFight(60, 5);
    auto& world = ui.Battle.World;
    world.Step();
    EXPECT_EQ(
        ui.TextAt("HUD/ActionInfo/player/Name"),
        Runtime::GameLogic::Managers::UserManager::Instance().CurrentProfessionConfig()->professionName);
    EXPECT_EQ(ui.TextAt("HUD/ActionInfo/enemy/Name"),
              Runtime::BattleLogic::Managers::RoleManager::Instance().EnemyName());
    // Figures read at 540 x 960, half the canvas: 14 pixels at least.
    for (const std::string& text : {EnemyBar, HeroBar, std::string("HUD/ActionInfo/enemy/Name")})
        EXPECT_GE(ui.At(text).GetComponentInChildren<Engine::Text>(true)->FontSize(), 28) << text;

    auto* bar = ui.At(EnemyBar).GetComponent<HpBar>();
    // The slider and HpBar sit on the same object: the slider gives the hit points now, HpBar's
    // Trail the part still shown behind them.
    auto* slider = ui.At(EnemyBar).GetComponent<Engine::Slider>();
    ASSERT_NE(bar, nullptr);
    // Waits for the first blow, the moment the slider drops below full. The limit turns a fight
    // without blows into a failure here instead of an endless loop.
    ASSERT_TRUE(world.StepUntil([&] { return slider->NormalizedValue() < 1; }, 60 * 10));
    world.Step();
    const float hit = slider->NormalizedValue();
    EXPECT_FLOAT_EQ(bar->Trail(), 1.0f) << "the part the blow took stays a moment";
    EXPECT_TRUE(ui.Shown(EnemyBar + "/Trail"));
    // The two waits add up to DrainDelay + 0.1 seconds, so the first check falls inside the delay
    // and the second just after it, whatever DrainDelay is set to.
    world.StepSeconds(HpBar::DrainDelay * 0.8f);
    EXPECT_FLOAT_EQ(bar->Trail(), 1.0f);
    world.StepSeconds(HpBar::DrainDelay * 0.2f + 0.1f);
    EXPECT_LT(bar->Trail(), 1.0f) << "then drains";
    EXPECT_GE(bar->Trail(), hit);
    // Two ways out: the trail has caught up, or another blow has landed and taken the slider below
    // hit, after which the bar may have a new trail to drain.
    ASSERT_TRUE(world.StepUntil([&] { return bar->Settled() || slider->NormalizedValue() < hit; }, 120));

    ASSERT_TRUE(world.StepUntil([&] { return RoleExtensions::IsDead(ui.Battle.Enemy()); }, 60 * 30));
    // Must be read right after the death, before any further step, because the next wait runs
    // until the bar is hidden.
    EXPECT_TRUE(ui.Shown(EnemyBar)) << "a dead enemy's bar first drains to empty";
    ASSERT_TRUE(world.StepUntil([&] { return !ui.Shown(EnemyBar); }, 120)) << "then leaves with it";
    EXPECT_FALSE(ui.Shown("HUD/ActionInfo/enemy/Name"));
    EXPECT_TRUE(ui.Shown(HeroBar));
}

TEST(RoleBarsTest, TheLogFoldsAwayKeepingItsLinesAndOpensAgain) {
    BattleWindowFixture ui;
    ui.StartFight(60, 5);
    auto& world = ui.Battle.World;
    const std::string fold = "HUD/Background/Btns/LogFold";
    Engine::SceneObject& panel = ui.At("HUD/Background");
    // The open height and the log's height are taken before the first click, as the measure for
    // the panel once it is opened again.
    const float open = panel.GetTransform().SizeDelta().y;
    const float logHeight = ui.At("HUD/Background/BattleInfo").GetTransform().CanvasRect().height;
    // At least one line has to be in the log first, or keeping its lines would be proved with
    // nothing to keep.
    ASSERT_TRUE(world.StepUntil([&] { return ui.At("HUD/Background/BattleInfo/Content").ChildCount() > 0; },
                                60 * 10));

    // Folded, the stage comes down with its landscape, so the ground still meets the panel.
    auto* bg = Runtime::BackgroundLogic::BgManager::Current();
    ASSERT_NE(bg, nullptr);
    Engine::SceneObject& hero = *ui.Battle.Hero().GetSceneObject();
    const float heroY = hero.GetTransform().CanvasPivot().y, landY = bg->Bgs()->AnchoredPosition().y;
    // The distance hero and landscape must both come down. One figure is used for the two checks,
    // so a hero moving without his ground fails.
    const float lowered = Runtime::BackgroundLogic::BgManager::BattleLift - LogFold::FoldedHeight;

    ui.Click(fold);
    EXPECT_FALSE(ui.Shown("HUD/Background/BattleInfo"));
    EXPECT_FLOAT_EQ(panel.GetTransform().SizeDelta().y, LogFold::FoldedHeight);
    EXPECT_NEAR(hero.GetTransform().CanvasPivot().y, heroY - lowered, 0.01f);
    EXPECT_NEAR(bg->Bgs()->AnchoredPosition().y, landY - lowered, 0.01f);
    EXPECT_EQ(ui.TextAt(fold), LogFold::OpenText);
    // Counted once folded. The fight goes on and may add lines, so the later checks ask for at
    // least this many and not for an equal count.
    const std::size_t lines = ui.At("HUD/Background/BattleInfo/Content").ChildCount();
    world.StepSeconds(3);
    EXPECT_GE(ui.At("HUD/Background/BattleInfo/Content").ChildCount(), lines)
        << "the log goes on while folded";

    ui.Click(fold);
    EXPECT_TRUE(ui.Shown("HUD/Background/BattleInfo"));
    EXPECT_FLOAT_EQ(panel.GetTransform().SizeDelta().y, open);
    EXPECT_FLOAT_EQ(ui.At("HUD/Background/BattleInfo").GetTransform().CanvasRect().height, logHeight);
    EXPECT_GE(ui.At("HUD/Background/BattleInfo/Content").ChildCount(), lines) << "its lines are there again";
    EXPECT_EQ(ui.TextAt(fold), LogFold::FoldText);
    EXPECT_NEAR(hero.GetTransform().CanvasPivot().y, heroY, 0.01f);
    EXPECT_NEAR(bg->Bgs()->AnchoredPosition().y, landY, 0.01f);
}

}  // namespace
