// The keyboard and the window in a fight, through the engine's input model as the window's back
// end feeds it: Esc, Space/Enter, the speed keys, F11 and the window's focus.
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/Utils/SimpleTip.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/TooltipManager.h"
#include "Runtime/WindowLogic/KeyboardManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/BattleWindow/BattleWindowFixture.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

using namespace BattleWindowTest;
using Engine::Input;
using Engine::Key;
using Runtime::GameLogic::Managers::SoundManager;
using Runtime::WindowLogic::KeyboardManager;

namespace {

const std::string Pause = "Dialog/PauseDialog/Visible";

// Each test gets a new window with a fight already started. The tests send keys through the static
// Input and read the result from the window, the time scale and the managers.
class Keys : public ::testing::Test {
  protected:
    void SetUp() override {
        // Instance() creates a manager on first use. Both are asked for before the fight starts,
        // so that keys are listened to and the music exists from the first step.
        SoundManager::Instance();
        KeyboardManager::Instance();
        ui.StartFight(500, 1);
    }
    // A key only takes effect when the world steps, so pressing and stepping belong together.
    // Whatever refreshes a step later needs a further Step() in the test.
    void Press(Key key) {
        Input::PressKey(key);
        ui.Battle.World.Step();
    }
    // Counts the tips whose visible part is active, since a closed tip's object can still be found
    // in the world. The bool adds 0 or 1.
    int OpenTipCount() {
        int open = 0;
        for (auto* tip : ui.Battle.World.World().FindObjectsOfType<Runtime::Utils::TipUtil::TipDialog>())
            open += tip->Visible() && tip->Visible()->ActiveSelf();
        return open;
    }
    BattleWindowFixture ui;
};

TEST_F(Keys, EscapePausesAFightAndClosesTheTopDialogWhileSpaceAnswersATip) {
    Press(Key::Escape);
    EXPECT_TRUE(ui.Shown(Pause));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_NE(ui.TextAt(Pause + "/BasePlate/bg/Seed").find("种子: "), std::string::npos);
    // Going on is the large main button; going home the smaller one.
    EXPECT_EQ(ui.TextAt(Pause + "/BasePlate/Close"), "继续");
    const auto main = ui.At(Pause + "/BasePlate/Close").GetTransform().CanvasRect();
    const auto home = ui.At(Pause + "/BasePlate/bg/BackMain").GetTransform().CanvasRect();
    // The sizes are compared by area, so the main button may be wider or taller as long as it is
    // the larger target.
    EXPECT_GT(main.width * main.height, home.width * home.height);

    ui.Click(Pause + "/BasePlate/bg/BackMain");
    // Going home asks first: the click opens a tip and the run goes on until that is answered.
    ASSERT_EQ(OpenTipCount(), 1);
    Press(Key::Escape);
    EXPECT_EQ(OpenTipCount(), 0) << "Esc answers the tip with its back button";
    EXPECT_TRUE(ui.Shown(Pause)) << "only the top one closes";

    // With the tip gone the pause dialog is on top, so the same key now closes it and time runs
    // again.
    Press(Key::Escape);
    EXPECT_FALSE(ui.Shown(Pause));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // The same way in as before, this time answered with Enter, which must lead to the recorded
    // event for leaving the run and not just close the tip.
    Press(Key::Escape);
    ui.Click(Pause + "/BasePlate/bg/BackMain");
    Press(Key::Enter);
    EXPECT_EQ(OpenTipCount(), 0);
    EXPECT_NE(ui.Battle.Record->Find("Out.BackMain"), nullptr) << "Enter confirms";
}

TEST_F(Keys, DigitsSetTheSpeedAndSpaceClosesThePauseDialog) {
    Press(Key::Digit4);
    EXPECT_EQ(Engine::Time::TimeScale(), 4.0f);
    // The button's label is refreshed one step after the speed itself has changed.
    ui.Battle.World.Step();
    EXPECT_EQ(ui.TextAt("HUD/SpeedButton"), "4倍速");
    Press(Key::Escape);
    // A speed chosen during a pause is remembered but not applied. Time stays at 0 now, and
    // closing the dialog brings 2, the new choice, instead of the 4 from before the pause.
    Press(Key::Digit2);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "still paused";
    Press(Key::Space);
    EXPECT_FALSE(ui.Shown(Pause));
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
    // The button goes on from the speed the key has set, here from 2 to 4, so keys and button
    // share one setting.
    ui.Click("HUD/SpeedButton");
    EXPECT_EQ(Engine::Time::TimeScale(), 4.0f);
}

TEST_F(Keys, TabMovesAHighlightThatEnterPressesAndThatShowsTooltips) {
    auto& keys = KeyboardManager::Instance();
    // Tabs until the named object is highlighted and leaves the highlight there. Twenty presses
    // bound the search, so a name that cannot be reached gives false instead of an endless loop.
    auto focusOn = [&](const std::string& name) {
        for (int i = 0; i < 20; ++i) {
            Press(Key::Tab);
            if (keys.Focused() && keys.Focused()->GetSceneObject().Name() == name)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(focusOn("Coin"));
    EXPECT_TRUE(Runtime::WindowLogic::Base::TooltipManager::Instance().Shown())
        << "the copper counter's tooltip";
    // The colour is taken while the highlight is still elsewhere, to serve as the plain tint for
    // both comparisons below.
    auto* image = ui.At("HUD/SpeedButton").GetComponent<Engine::Image>();
    const Engine::Color tint = image->GetColor();
    ASSERT_TRUE(focusOn("SpeedButton"));
    EXPECT_NE(image->GetColor(), tint) << "highlighted";
    EXPECT_FALSE(Runtime::WindowLogic::Base::TooltipManager::Instance().Shown()) << "it has none";
    Press(Key::Enter);
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);

    // The pause dialog is a layer of its own for the highlight. Opening it must take the highlight
    // off the HUD button and give that button its own colour back.
    Press(Key::Escape);
    EXPECT_EQ(image->GetColor(), tint) << "the highlight left with the pause dialog's layer";
    // Nothing is highlighted in the new layer yet, so the first Down lands on its first button
    // instead of skipping to the second.
    Press(Key::Down);
    ASSERT_NE(keys.Focused(), nullptr);
    EXPECT_EQ(keys.Focused()->GetSceneObject().Name(), "Close") << "the pause dialog's first button";
    Press(Key::Up);
    EXPECT_EQ(keys.Focused()->GetSceneObject().Name(), "BackMain") << "wraps to the layer's last button";
}

// The path a keyboard player takes through a shop: the card's tooltip tells the purchase at once
// and leaves with the shop, with no pointer to close it.
TEST_F(Keys, AShopCardsTooltipFollowsItsPurchaseAndClosesWithTheShop) {
    using Runtime::BattleLogic::Managers::BattlePlayerManager;
    auto& tooltips = Runtime::WindowLogic::Base::TooltipManager::Instance();
    auto& keys = KeyboardManager::Instance();
    // The copper pays for the purchases below; without enough of it Enter would leave the card
    // unlearned and its tooltip unchanged.
    BattlePlayerManager::Instance().AddPlayerProperty(Runtime::Data::PlayerPropertyEnum::Copper, 100);
    Runtime::BattleLogic::Managers::SkillManager::Instance().ShowSkillShop();
    ui.Battle.World.Step();
    ASSERT_TRUE(ui.Shown("Dialog/SkillShopInfo/Visible"));
    // Reads the panel anew on every call, so the same expression gives the text before and after
    // the purchase.
    auto body = [&] { return tooltips.Panel()->Find("Body")->GetComponent<Engine::Text>()->GetText(); };
    // Tabs past buttons that have no tooltip, such as the close button, until a card is reached.
    // Ten tries are the limit, and the assertion below reports if none was found.
    for (int i = 0; i < 10 && !(keys.Focused() && tooltips.Shown()); ++i) Press(Key::Tab);
    ASSERT_TRUE(tooltips.Shown()) << "a card's tooltip";
    EXPECT_NE(body().find("尚未学会"), std::string::npos);
    Press(Key::Enter);
    ui.Battle.World.Step();
    // The tooltip must still be open after the purchase with its text changed from not learned to
    // level 1, although the highlight has not been moved by a key.
    ASSERT_TRUE(tooltips.Shown());
    EXPECT_NE(body().find("等级: 1"), std::string::npos) << "bought: " << body();
    Press(Key::Space);
    EXPECT_FALSE(ui.Shown("Dialog/SkillShopInfo/Visible"));
    // The tooltip is checked one step after the shop has gone, which gives it time to notice that
    // its source is no longer shown.
    ui.Battle.World.Step();
    EXPECT_FALSE(tooltips.Shown()) << "it closed with its shop";

    // After a purchase the highlight goes on to the bought card's neighbour, not back to the
    // shop's first button (its close button, which the next Enter would press).
    Runtime::BattleLogic::Managers::SkillManager::Instance().ShowSkillShop();
    ui.Battle.World.Step();
    for (int i = 0; i < 10 && !(keys.Focused() && tooltips.Shown()); ++i) Press(Key::Tab);
    ASSERT_TRUE(tooltips.Shown());
    auto title = [&] { return tooltips.Panel()->Find("Title")->GetComponent<Engine::Text>()->GetText(); };
    // The title is copied before the purchase, since the panel will show another card's title once
    // the highlight moves.
    const std::string bought = title();
    Press(Key::Enter);
    ui.Battle.World.Step();
    Press(Key::Down);
    // A tooltip on show proves the highlight is on a card, as the close button has none; the
    // differing title then proves it is another card than the one bought.
    ASSERT_TRUE(tooltips.Shown()) << "a card again, not " << keys.Focused()->GetSceneObject().Name();
    EXPECT_NE(title(), bought);
}

TEST_F(Keys, LosingTheFocusPausesAndMutesUntilThePlayerResumes) {
    auto& sound = SoundManager::Instance();
    ASSERT_NE(sound.Bgm(), nullptr);
    const float volume = sound.Bgm()->Volume();
    // With a volume of 0 from the start, the mute check below would prove nothing.
    ASSERT_GT(volume, 0.0f);

    Input::SetFocus(false);
    ui.Battle.World.Step();
    EXPECT_TRUE(ui.Shown(Pause));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(sound.Bgm()->Volume(), 0.0f);

    // Getting the focus back restores the sound at once but not the time: the fight waits until
    // the player closes the pause dialog.
    Input::SetFocus(true);
    ui.Battle.World.Step();
    EXPECT_EQ(sound.Bgm()->Volume(), volume);
    EXPECT_TRUE(ui.Shown(Pause)) << "the pause dialog says when to go on";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

TEST_F(Keys, UpAndLeftMoveTheHighlightBackwards) {
    auto& keys = KeyboardManager::Instance();
    // Gives an empty name when nothing is highlighted, so the comparisons need no null check.
    auto focused = [&] { return keys.Focused() ? keys.Focused()->GetSceneObject().Name() : ""; };
    // The second round starts where the first left the highlight. That does no harm, because names
    // are compared only with those met in the same round.
    for (Key back : {Key::Up, Key::Left}) {
        SCOPED_TRACE(back == Key::Up ? "Up" : "Left");
        Press(Key::Tab);
        const std::string first = focused();
        Press(Key::Tab);
        const std::string second = focused();
        Press(Key::Tab);
        // With two buttons the third Tab would wrap to the first one, and going back could not be
        // told from going forward. With A, B and C the highlight runs A, B, C and then back to B
        // and A.
        ASSERT_NE(focused(), first) << "the HUD has at least three buttons";
        Press(back);
        EXPECT_EQ(focused(), second);
        Press(back);
        EXPECT_EQ(focused(), first);
    }
}

// The summary waits for the player anyway: no pause dialog over it.
TEST_F(Keys, LosingTheFocusAtTheSummaryPausesNothing) {
    // The enemy appears some steps into the fight, and the blow below needs it to exist.
    ASSERT_TRUE(ui.Battle.World.StepUntil(
        [] { return static_cast<bool>(Runtime::BattleLogic::Managers::RoleManager::Instance().Enemy()); },
        60 * 10));
    int really = 0;
    // The damage is far beyond the enemy's health, so one blow ends the fight and leads to the
    // summary. The second argument is filled in by the call and not used here.
    ui.Battle.Enemy().Injured(100000, really, "普通攻击", Runtime::Data::ShowValueTypeEnum::Damage);
    const std::string summary = "Dialog/SummaryDialog/Visible";
    ASSERT_TRUE(ui.Battle.World.StepUntil([&] { return ui.Shown(summary); }, 60 * 10));
    Input::SetFocus(false);
    ui.Battle.World.Step();
    EXPECT_FALSE(ui.Shown(Pause));
    EXPECT_TRUE(ui.Shown(summary));
    EXPECT_EQ(SoundManager::Instance().Bgm()->Volume(), 0.0f) << "the music still goes quiet";
    // The focus is kept in the static Input, so it is given back here to keep the next test from
    // starting without it.
    Input::SetFocus(true);
    ui.Battle.World.Step();
}

TEST_F(Keys, F11TogglesFullscreenAndTheChoiceIsKept) {
    Press(Key::F11);
    EXPECT_TRUE(Input::Fullscreen());
    // The choice is stored under the manager and the key Fullscreen, with 1 for on.
    EXPECT_EQ(
        Quenda::Toolkit::StorageUtils::StorageExtensions::GetInt(&KeyboardManager::Instance(), "Fullscreen"),
        1);
    // Plays a restart: the live input state is cleared first, then the manager is destroyed and
    // created again. Without the reset, Fullscreen() would still be true from the key press and
    // would not show that the stored choice was read.
    Input::Reset();
    ui.Battle.World.World().DestroyImmediate(KeyboardManager::Instance().GetSceneObject());
    KeyboardManager::Instance();
    EXPECT_TRUE(Input::Fullscreen()) << "a new start reads the kept choice";
    Press(Key::F11);
    EXPECT_FALSE(Input::Fullscreen());
}

// A window that cannot cover the screen (no window manager) settles the request as windowed:
// nothing is kept before the window has settled it, and a refused fullscreen is told, not kept.
TEST_F(Keys, AFullscreenTheWindowDoesNotTakeIsToldAndNotKept) {
    // The default of 0 makes a choice that was never stored read the same as windowed.
    auto kept = [] {
        return Quenda::Toolkit::StorageUtils::StorageExtensions::GetInt(&KeyboardManager::Instance(),
                                                                        "Fullscreen", 0);
    };
    // In this mode F11 is only a request. It stays pending until FullscreenSettled reports whether
    // the window took it, a part the test plays itself.
    Input::SetFullscreenChecked(true);
    Press(Key::F11);
    EXPECT_TRUE(Input::FullscreenPending());
    ui.Battle.World.Step();
    EXPECT_EQ(kept(), 0) << "nothing is kept while the window tries";
    // The window refuses. The next step lets the manager see the answer, tell the player through
    // the tip and leave the stored choice at 0.
    Input::FullscreenSettled(false);
    ui.Battle.World.Step();
    EXPECT_FALSE(Input::Fullscreen());
    EXPECT_EQ(kept(), 0);
    auto* tip = Runtime::Utils::SimpleTip::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->TipText()->GetText(), "无法切换到全屏, 已回到窗口");

    // The second try is accepted, which shows that a refusal does not block later requests.
    Press(Key::F11);
    Input::FullscreenSettled(true);
    ui.Battle.World.Step();
    EXPECT_EQ(kept(), 1) << "one that takes is kept";
    // Checked mode and fullscreen live in the static Input and would otherwise carry over into the
    // tests that follow.
    Input::Reset();
}

}  // namespace
