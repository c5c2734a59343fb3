// The pointer over the battle window: what is drawn on top takes the press, a dialog's shade
// keeps the HUD beneath it out of reach, and hit-point bars cannot be dragged.
#include <gtest/gtest.h>

#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Utils/TipUtil.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Slider.h"
#include "game/BattleWindow/BattleWindowFixture.h"

namespace {

using namespace BattleWindowTest;

Engine::Vector2 CentreOf(const Engine::SceneObject& object) {
    auto r = object.GetTransform().CanvasRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void Tap(Engine::PointerInput& pointer, Engine::Vector2 at) {
    pointer.Move(at);
    pointer.Down(at);
    pointer.Up(at);
}

TEST(PointerTest, TheTopmostTargetTakesThePressAndAShadeBlocksTheHudBeneath) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    Engine::PointerInput pointer(ui.Battle.World.World());
    const std::string pause = "Dialog/PauseDialog/Visible";
    auto& system = ui.At("HUD/SystemButton");
    int systemClicks = 0;
    system.GetComponent<Engine::Button>()->OnClick().Add([&] { ++systemClicks; });

    // A hit-point bar shows a value: a drag across it changes nothing.
    auto& enemyBar = ui.At("HUD/ActionInfo/enemy/HpProgress");
    auto* bar = enemyBar.GetComponent<Engine::Slider>();
    const float full = bar->Value();
    auto r = enemyBar.GetTransform().CanvasRect();
    pointer.Down({r.x + r.width - 2, r.y + r.height / 2});
    pointer.Move({r.x + 2, r.y + r.height / 2});
    pointer.Up({r.x + 2, r.y + r.height / 2});
    EXPECT_EQ(bar->Value(), full);

    Tap(pointer, CentreOf(system));
    ASSERT_EQ(systemClicks, 1);
    ASSERT_TRUE(ui.Shown(pause));
    ui.Battle.World.Step();
    EXPECT_EQ(pointer.RaycastAt(CentreOf(system))->Name(), "Shade");
    Tap(pointer, CentreOf(system));
    EXPECT_EQ(systemClicks, 1) << "the HUD is out of reach under the pause's shade";

    // The pause's own slider follows the pointer.
    auto& music = *ui.At(pause + "/BasePlate/bg/Music").GetComponentInChildren<Engine::Slider>();
    auto m = music.GetTransform().CanvasRect();
    pointer.Down({m.x + m.width / 2, m.y + m.height / 2});
    pointer.Move({m.x, m.y + m.height / 2});
    pointer.Up({m.x, m.y + m.height / 2});
    EXPECT_EQ(music.Value(), music.MinValue());

    // A press that slides off a button and is released elsewhere is no click.
    auto& close = ui.At(pause + "/BasePlate/Close");
    pointer.Down(CentreOf(close));
    pointer.Up(CentreOf(ui.At(pause + "/BasePlate/Title")));
    EXPECT_TRUE(ui.Shown(pause));

    Tap(pointer, CentreOf(close));
    EXPECT_FALSE(ui.Shown(pause)) << "the middle of the pause's button closes it";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The copper offer is made while time stands, that is under the pause's shade: the counter is
// drawn above the window's dialogs so that the press reaches it.
TEST(PointerTest, TheCopperCounterTakesThePressWhileThePauseIsOpen) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    Engine::PointerInput pointer(ui.Battle.World.World());
    Tap(pointer, CentreOf(ui.At("HUD/SystemButton")));
    ASSERT_TRUE(ui.Shown("Dialog/PauseDialog/Visible"));
    ui.Battle.World.Step();
    Tap(pointer, CentreOf(ui.At("Items/Coin")));
    int open = 0;
    for (auto* tip : ui.Battle.World.World().FindObjectsOfType<Runtime::Utils::TipUtil::TipDialog>())
        open += tip->Visible() && tip->Visible()->ActiveSelf();
    EXPECT_EQ(open, 1) << "the copper offer";

    // Over the run's end it would lie on the summary's panels, and its copper counts for nothing.
    using Show = Runtime::EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow;
    Show::SendEventMessage(35, Show::SummaryTypeEnum::Defeat);
    EXPECT_FALSE(ui.At("Items").ActiveInHierarchy());
}

}  // namespace
