// The home window, its settings and the profession dialog, driven through their buttons over the
// shipped content.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/PayManager.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/GameLogic/Managers/SoundManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/SimpleTip.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/HomeWindowPart/RoleDialog.h"
#include "Runtime/WindowLogic/HomeWindowPart/SoundSlider.h"
#include "Runtime/WindowLogic/KeyboardManager.h"
#include "Runtime/WindowLogic/UIHomeWindow.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/ContentPackage.h"
#include "support/RewardVideo.h"
#include "support/TestWorld.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace {

using namespace Runtime::GameLogic::Managers;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using Runtime::Data::RolePropertyEnum;
using Runtime::EventDefine::SceneEventDefine;
using Runtime::Utils::TipUtil;
using Runtime::WindowLogic::HomeWindowPart::SoundSlider;

// A tap through the real pointer path, and a point just inside an object's lower left corner.
void Tap(Engine::PointerInput& pointer, Engine::Vector2 at) {
    // The press and the release share one point, so the gesture is a tap and cannot be taken for a
    // drag.
    pointer.Move(at);
    pointer.Down(at);
    pointer.Up(at);
}
Engine::Vector2 Corner(const Engine::SceneObject& object) {
    // Five units in from both edges is still inside the object. On a tip's Shade this is a spot
    // beside the plate, which is how the tests press outside a dialog.
    auto r = object.GetTransform().CanvasRect();
    return {r.x + 5, r.y + 5};
}

// Counts scene-change requests and notes whether a run was saved at the moment of each.
struct SceneProbe {
    Engine::Lifetime lifetime;
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    // One entry for each request: empty means no battle was asked for, {true} means one request
    // while a saved run existed, {false} one request without it.
    std::vector<bool> hadSave;
};

// Keeps the reward callback instead of running it, so a test decides when the video counts as
// watched. An empty pending shows that no video was asked for.
class FakeAd : public Runtime::GameLogic::ThirdInterface::IAdInterface {
  public:
    void ShowAd(std::function<void()> callback) override { pending = std::move(callback); }
    void InitAd() override {}
    void LoadAd() override {}
    std::function<void()> pending;
};

class HomeWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = &InitContentPackage(test);
        // The background is no part of the window, but the tests of the walking hero and of the
        // chosen profession read its BgManager.
        if (auto background = Engine::Resources::Load("BgCamera"))
            background->Instantiate(nullptr);
        bool levels = false, user = false;
        LevelManager::Instance().Init([&] { levels = true; });
        // Init of the user manager yields a routine that needs a host to run it, whereas the level
        // manager starts by itself and just calls back.
        host->StartRoutine(UserManager::Instance().Init([&] { user = true; }));
        // Both loads may take several frames. A fatal failure in SetUp makes GoogleTest skip the
        // test body, so no test runs over half-loaded managers.
        ASSERT_TRUE(test.StepUntil([&] { return levels && user; }, 10));
        Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
            .Subscribe<SceneEventDefine::ChangeToBattleScene>(probe, 1, [this](const auto&) {
                // Read inside the handler, while the request is being sent: looking after the
                // click could not tell a save deleted before the request from one deleted after
                // it.
                probe.hadSave.push_back(BattleSaveManager::Instance().HasSave());
            });
    }

    // The window reports nothing going wrong on any path a player takes.
    void TearDown() override {
        // Holds for each test of this fixture, so a test that provokes errors on purpose must
        // count them and call ClearLogs before it ends.
        for (auto& line : test.Logs())
            EXPECT_TRUE(line.type != Engine::LogType::Error && line.type != Engine::LogType::Exception)
                << line.text;
    }

    // The window as the home scene shows it: under a full-screen canvas, one frame run.
    void Open() {
        // May be called more than once in a test: each call adds a canvas with a new window, and
        // the path helpers then work on the newest one.
        auto& canvas = test.World().CreateObject("CanvasDesktop");
        canvas.AddComponent<Engine::Canvas>();
        windowTemplate = Runtime::Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("UIHome");
        ASSERT_TRUE(windowTemplate);
        window = &windowTemplate->Instantiate(&canvas);
        test.Step();
    }

    // A wrong path fails the test without stopping it and yields the window itself, so the caller
    // still has an object to work on. Later failures may follow from that one; the message with
    // the path is the one to read first.
    Engine::SceneObject& At(const std::string& path) {
        Engine::SceneObject* found = window->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : *window;
    }
    // A player's tap: only an active, interactable button takes it.
    bool Click(const std::string& path) {
        auto* button = At(path).GetComponent<Engine::Button>();
        EXPECT_NE(button, nullptr) << path;
        // Tells whether the button took the tap, so EXPECT_FALSE(Click(...)) asserts a refused
        // tap. A missing button has already failed above.
        return button && button->Click();
    }
    // The path must lead to an object with a Button; unlike Click, this follows the pointer
    // unchecked.
    bool Interactable(const std::string& path) {
        return At(path).GetComponent<Engine::Button>()->Interactable();
    }
    std::string TextAt(const std::string& path) {
        auto* text = At(path).GetComponentInChildren<Engine::Text>(true);
        // The placeholder matches no expected label, so a missing text shows up plainly in the
        // failure message.
        return text ? text->GetText() : "<no text>";
    }

    // Looks through the persistent scene as well as the active one, since a tip may live in
    // either. A dialog object can be there while its panel is switched off, so being found is not
    // enough: the Visible part must be active.
    std::vector<TipUtil::TipDialog*> OpenTips() {
        std::vector<TipUtil::TipDialog*> all, open;
        for (Engine::Scene* scene : {&test.World().PersistentScene(), &test.World().ActiveScene()})
            for (auto& root : scene->Roots()) root->GetComponentsInChildren<TipUtil::TipDialog>(all, true);
        for (auto* tip : all)
            if (tip->Visible() && tip->Visible()->ActiveSelf())
                open.push_back(tip);
        return open;
    }
    // Several open tips fail the test but still yield the first. With none there is nothing to
    // refer to, so it throws, which GoogleTest reports as a failure of the test.
    TipUtil::TipDialog& OnlyTip() {
        auto tips = OpenTips();
        EXPECT_EQ(tips.size(), 1u);
        if (tips.empty())
            throw std::runtime_error("no tip is open");
        return *tips.front();
    }

    static constexpr const char* RoleRoot = "Dialogs/RoleDialog/Visible/BasePlate/bg/";
    Engine::SceneObject& RoleContent() { return At(std::string(RoleRoot) + "PropertyArea/Viewport/Content"); }
    // The list's lines as drawn after this frame (lines being replaced are gone).
    std::vector<Engine::SceneObject*> Lines() {
        // The pointers serve until the list is rebuilt. A purchase replaces the lines, so callers
        // ask for them again after each one.
        std::vector<Engine::SceneObject*> lines;
        for (auto& child : RoleContent().Children())
            if (!child->IsDestroyMarked())
                lines.push_back(child.get());
        return lines;
    }
    static std::string LineText(Engine::SceneObject* line, const char* path) {
        return line->Find(path)->GetComponent<Engine::Text>()->GetText();
    }
    // After a swap the old model may still hang here, marked for destruction, until the frame
    // ends; it is passed over. An empty string means the holder has no model.
    static std::string ModelUnder(Engine::SceneObject& holder) {
        for (auto& child : holder.Children())
            if (!child->IsDestroyMarked())
                return child->Name();
        return "";
    }

    // Declared first and so destroyed last: the probe and the template go while the world still
    // stands.
    TestWorld test;
    RoutineHost* host = nullptr;
    SceneProbe probe;
    std::shared_ptr<Engine::ObjectTemplate> windowTemplate;
    // Owned by the world, and null until Open is called, which one test uses to open the window
    // just once.
    Engine::SceneObject* window = nullptr;
};

TEST_F(HomeWindowTest, LevelSelectorStaysWithinTheUnlockedLevels) {
    // Level ids count from 0 while labels count from 1: a highest id of 2 unlocks the ids 0, 1 and
    // 2 and shows 关卡3.
    StorageExtensions::SaveInt(&LevelManager::Instance(), "userMaxLevelId", 2, true);
    // The managers loaded in SetUp, before this value was stored, so the level manager has to look
    // at it again before the window opens.
    LevelManager::Instance().UpdateCurrent();
    Open();
    EXPECT_EQ(TextAt("Level/Info"), "关卡3") << "starts on the highest unlocked level, counted from 1";
    EXPECT_FALSE(Interactable("Level/Right"));
    EXPECT_FALSE(Click("Level/Right"));
    EXPECT_TRUE(Click("Level/Left"));
    EXPECT_TRUE(Click("Level/Left"));
    EXPECT_EQ(TextAt("Level/Info"), "关卡1");
    // Two steps left from id 2. The arrows change the manager's own choice, not just the label.
    EXPECT_EQ(LevelManager::Instance().CurrentData().id, 0) << "the chosen level is the next run's";
    EXPECT_FALSE(Interactable("Level/Left"));
    EXPECT_FALSE(Click("Level/Left"));
    EXPECT_TRUE(Interactable("Level/Right"));
    EXPECT_TRUE(Click("Level/Right"));
    EXPECT_EQ(TextAt("Level/Info"), "关卡2");
}

TEST_F(HomeWindowTest, TheTierSelectorShowsOnceATierIsOpenAndTellsTheChosenTiersNewRule) {
    auto& levels = LevelManager::Instance();
    StorageExtensions::SaveInt(&levels, "userMaxTier", 2, true);
    levels.UpdateCurrent();
    Open();
    ASSERT_TRUE(At("Tier").ActiveSelf());
    // Tiers are shown by their own number, from 0, without the shift by one that level labels
    // have.
    EXPECT_EQ(TextAt("Tier/Info"), "难度2") << "starts on the highest opened tier";
    // The expected text is put together from the tier table, so a change of a rule's wording or
    // percentage in the content does not break the test.
    EXPECT_EQ(TextAt("Tier/Rule"), "新规则: " + levels.Tiers().Find(2)->describe + "  金币奖励" +
                                       std::to_string(levels.Tiers().Find(2)->rewardPercent) + "%");
    EXPECT_FALSE(Click("Tier/Right"));
    EXPECT_TRUE(Click("Tier/Left"));
    EXPECT_TRUE(Click("Tier/Left"));
    EXPECT_EQ(TextAt("Tier/Info"), "难度0");
    EXPECT_EQ(TextAt("Tier/Rule"), "没有额外规则");
    EXPECT_EQ(levels.CurrentTier(), 0) << "the chosen tier is the next run's";
    EXPECT_FALSE(Interactable("Tier/Left"));
    EXPECT_TRUE(Click("Tier/Right"));
    EXPECT_EQ(levels.CurrentTier(), 1);
}

TEST_F(HomeWindowTest, WithOneUnlockedLevelBothArrowsAreOff) {
    Open();
    EXPECT_FALSE(At("Tier").ActiveSelf()) << "no tier before the last level is won";
    EXPECT_EQ(TextAt("Level/Info"), "关卡1");
    // With one level unlocked the first is also the last, so the limits on both sides apply at
    // once.
    EXPECT_FALSE(Interactable("Level/Left"));
    EXPECT_FALSE(Interactable("Level/Right"));
}

TEST_F(HomeWindowTest, StartWithoutASavedRunLoadsTheBattleAtOnce) {
    Open();
    EXPECT_TRUE(Click("Start"));
    // Compares count and state together: exactly one request, made with no saved run.
    EXPECT_EQ(probe.hadSave, std::vector<bool>{false});
    EXPECT_TRUE(OpenTips().empty());
}

TEST_F(HomeWindowTest, StartWithASavedRunOffersToResumeOrStartAnew) {
    // Called for its effect: the Esc key reaches the tip through this manager, so it has to exist
    // before the key is pressed.
    Runtime::WindowLogic::KeyboardManager::Instance();
    Engine::PointerInput pointer(test.World());
    const struct {
        const char* answer;
        std::vector<bool> started;  // whether a saved run was there when the battle loaded
        bool saveKept;
    } cases[] = {
        {"Esc", {}, true},  // backing out keeps the run and starts nothing
        {"a tap beside the plate", {}, true},
        // Last: the scene they ask for would load in the next frame.
        {"确认", {true}, true},
        {"取消", {false}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round plants the saved run anew, since an earlier answer may have removed it, and
        // has the manager read its state again from the store.
        StorageExtensions::SaveString(&BattleSaveManager::Instance(), "hasSaved", "True", true);
        BattleSaveManager::Instance().OnSingletonInit();
        // Opened in the first round, after the save is planted; the later rounds go on with the
        // same window, as a player who backed out would.
        if (!window)
            Open();
        probe.hadSave.clear();
        EXPECT_TRUE(Click("Start"));
        EXPECT_TRUE(probe.hadSave.empty()) << "nothing loads before the player answers";
        auto& tip = OnlyTip();
        EXPECT_EQ(tip.TitleText()->GetText(), "是否继续");
        EXPECT_EQ(tip.InfoText()->GetText(), "是否继续上次游戏");
        const std::string answer = c.answer;
        // This tip has three outcomes. Confirm resumes the run, the back button gives it up and
        // starts a new one, and Esc or a press beside the plate merely closes the tip. Esc must
        // not be wired to the back button here, as it is on an ordinary tip, or it would throw the
        // saved run away.
        if (answer == "确认")
            tip.ConfirmButton()->Click();
        else if (answer == "取消")
            tip.BackButton()->Click();
        else if (answer == "Esc") {
            Engine::Input::PressKey(Engine::Key::Escape);
            test.Step();
        } else {
            Tap(pointer, Corner(*tip.Visible()->Find("Shade")));
        }
        // For 取消 the expected {false} fixes an order: the old save is gone before the battle scene
        // is requested, so the new run cannot pick it up.
        EXPECT_EQ(probe.hadSave, c.started);
        EXPECT_EQ(BattleSaveManager::Instance().HasSave(), c.saveKept);
        EXPECT_TRUE(OpenTips().empty());
    }
}

// Windows need not die in reverse order of creation: a coin counter follows the balance for as
// long as its own window lives.
TEST_F(HomeWindowTest, ALiveWindowFollowsTheCoinBalanceWhicheverWindowDiesFirst) {
    Open();
    Engine::SceneObject* first = window;
    Open();
    // The older window goes first while the newer one, which the helpers now read, stays. A
    // balance change after this must still reach the live counter and must not touch the dead one.
    test.World().Destroy(*first);
    test.Step();
    UserManager::Instance().AddCoin(7);
    EXPECT_EQ(TextAt("Coin"), "7");
    EXPECT_TRUE(UserManager::Instance().TryCost(3));
    // 7 added and 3 spent leave 4: the label follows spending as well as earning.
    EXPECT_EQ(TextAt("Coin"), "4");
}

// Another tip still answers Esc with its back button: a press beside it does nothing.
TEST_F(HomeWindowTest, EscapeOnAnOrdinaryTipPressesItsBackButton) {
    Runtime::WindowLogic::KeyboardManager::Instance();
    Engine::PointerInput pointer(test.World());
    Open();
    EXPECT_TRUE(Click("Coin"));
    Tap(pointer, Corner(*OnlyTip().Visible()->Find("Shade")));
    test.Step();
    EXPECT_EQ(OpenTips().size(), 1u) << "a press beside the plate is no answer";
    Engine::Input::PressKey(Engine::Key::Escape);
    test.Step();
    EXPECT_TRUE(OpenTips().empty());
}

TEST_F(HomeWindowTest, CoinOfferPaysAtOnceWithoutAnAdServiceAndAfterTheVideoWithOne) {
    Open();
    EXPECT_EQ(TextAt("Coin"), "0");
    EXPECT_TRUE(Click("Coin"));
    auto& offer = OnlyTip();
    EXPECT_EQ(offer.InfoText()->GetText(),
              "是否观看广告获取" + std::to_string(PayManager::GetAdCoin()) + "金币");
    // No ad service has been set up to this point, so confirming pays straight away.
    offer.ConfirmButton()->Click();
    const int reward = PayManager::GetAdCoin();
    EXPECT_EQ(UserManager::Instance().Coin(), reward);
    EXPECT_EQ(TextAt("Coin"), std::to_string(reward));

    auto ad = std::make_shared<FakeAd>();
    Runtime::GameLogic::ThirdInterface::IAdInterface::SetCurrent(ad);
    EXPECT_TRUE(Click("Coin"));
    OnlyTip().BackButton()->Click();
    // Had the back button asked for a video, the fake would now hold its callback.
    EXPECT_FALSE(ad->pending) << "否 only closes the offer";
    EXPECT_TRUE(Click("Coin"));
    OnlyTip().ConfirmButton()->Click();
    EXPECT_EQ(UserManager::Instance().Coin(), reward) << "nothing until the video is watched";
    ASSERT_TRUE(ad->pending);
    // Stands for the end of the video. The balance already held one reward from the first offer,
    // so the label moves to twice that.
    ad->pending();
    EXPECT_EQ(TextAt("Coin"), std::to_string(2 * reward));
}

TEST_F(HomeWindowTest, TheCoinOfferPaysThroughTheRealVideoOnlyWhenItIsWatched) {
    using namespace RewardVideoTest;
    Open();
    // Of the three outcomes one pays: a clip closed early and a service with no clip to show leave
    // the balance as it was.
    for (auto [viewing, paid] : {std::pair{Viewing::Watched, true}, std::pair{Viewing::Closed, false},
                                 std::pair{Viewing::NoInventory, false}}) {
        SCOPED_TRACE(ToString(viewing));
        InstallAdService(test, viewing);
        // Taken anew in each round, because the coins of a paid round carry over into the next.
        const int before = UserManager::Instance().Coin();
        EXPECT_TRUE(Click("Coin"));
        OnlyTip().ConfirmButton()->Click();
        // EndVideo tells whether there was a clip to end, so it must be false when the service had
        // none.
        EXPECT_EQ(EndVideo(test, viewing), viewing != Viewing::NoInventory);
        const int expected = before + (paid ? PayManager::GetAdCoin() : 0);
        EXPECT_EQ(UserManager::Instance().Coin(), expected);
        EXPECT_EQ(TextAt("Coin"), std::to_string(expected));
    }
}

// The clip covers the whole screen: the keys reach nothing below it, and Esc skips it unpaid.
TEST_F(HomeWindowTest, KeysDuringTheVideoReachNothingBelowItAndEscapeSkipsIt) {
    using namespace RewardVideoTest;
    using Engine::Input;
    using Engine::Key;
    Runtime::WindowLogic::KeyboardManager::Instance();
    Open();
    InstallAdService(test, Viewing::Watched);
    const int before = UserManager::Instance().Coin();
    EXPECT_TRUE(Click("Coin"));
    OnlyTip().ConfirmButton()->Click();
    // Fatal, since without a clip on screen the key presses below would prove nothing.
    ASSERT_NE(Overlay(), nullptr);
    // Each key gets a frame of its own. Enter and Space come back after Tab and Down, so a
    // highlight that moved under the clip would be pressed too.
    for (Key key : {Key::Enter, Key::Space, Key::Tab, Key::Enter, Key::Down, Key::Space, Key::Digit4}) {
        Input::PressKey(key);
        test.Step();
    }
    EXPECT_NE(Overlay(), nullptr) << "the clip plays on";
    EXPECT_TRUE(probe.hadSave.empty()) << "a key pressed a button under the clip";
    EXPECT_TRUE(OpenTips().empty()) << "a key pressed a button under the clip";
    EXPECT_EQ(UserManager::Instance().Coin(), before);

    Input::PressKey(Key::Escape);
    test.Step();
    EXPECT_EQ(Overlay(), nullptr) << "Esc closes the clip";
    // Time passes after the skip, so a reward that arrives late would be caught as well.
    test.StepSeconds(10);
    EXPECT_EQ(UserManager::Instance().Coin(), before) << "a skipped clip pays nothing";
}

TEST_F(HomeWindowTest, VolumeSlidersRoundHalvesToEvenAndPersist) {
    // Halves go to the even neighbour: 49.5 becomes 50, but 48.5 becomes 48 and 50.5 becomes 50,
    // where plain rounding up would give 49 and 51. 49.4 is no half and goes to the nearest
    // number.
    for (auto [value, stored] :
         std::vector<std::pair<float, int>>{{49.5f, 50}, {48.5f, 48}, {50.5f, 50}, {49.4f, 49}})
        EXPECT_EQ(SoundSlider::RoundVolume(value), stored) << value;

    Open();
    const std::string root = "Dialogs/SettingDialog/Visible/BasePlate/bg/";
    EXPECT_FALSE(At("Dialogs/SettingDialog/Visible").ActiveSelf());
    EXPECT_TRUE(Click("Setting"));
    EXPECT_TRUE(At("Dialogs/SettingDialog/Visible").ActiveSelf());
    test.Step();
    EXPECT_EQ(TextAt(root + "Music"), "音乐:10");
    EXPECT_EQ(TextAt(root + "Sound"), "音效:10");
    EXPECT_EQ(TextAt(root + "UserInfo/UserName"), "内测版本无名字");

    // The two halves part ways, 2.5 down to 2 and 3.5 up to 4, so neither rounding up nor cutting
    // off could pass both checks.
    At(root + "Music/Slider").GetComponent<Engine::Slider>()->SetValue(2.5f);
    At(root + "Sound/Slider").GetComponent<Engine::Slider>()->SetValue(3.5f);
    EXPECT_EQ(TextAt(root + "Music"), "音乐:2");
    EXPECT_EQ(TextAt(root + "Sound"), "音效:4");
    auto& sound = SoundManager::Instance();
    EXPECT_EQ(sound.BGMVolume(), 2);
    // The fallback of -1 is no volume a slider gives, so a key that was never written cannot pass
    // for a stored one.
    EXPECT_EQ(StorageExtensions::GetInt(&sound, "BGMVolume", -1), 2);
    EXPECT_EQ(StorageExtensions::GetInt(&sound, "SoundVolume", -1), 4);

    EXPECT_TRUE(Click("Dialogs/SettingDialog/Visible/BasePlate/Close"));
    EXPECT_FALSE(At("Dialogs/SettingDialog/Visible").ActiveSelf());
}

// Nothing on the home screen lies over a label: the short tip keeps off every button, and the
// walking hero passes below the lowest one.
TEST_F(HomeWindowTest, TheShortTipAndTheWalkerKeepOffTheButtons) {
    Open();
    Runtime::Utils::SimpleTip::Show("广告未加载中!");
    auto* tip = Runtime::Utils::SimpleTip::Instance();
    ASSERT_NE(tip, nullptr);
    const auto t = tip->GetTransform().CanvasRect();
    // Two rectangles are apart when one lies wholly to one side of the other on either axis. Edges
    // that merely touch count as apart, hence <=.
    auto apart = [](const Engine::Transform::Rect& a, const Engine::Transform::Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    // Comes down to the smallest bottom edge among the visible buttons; y grows upwards and a
    // rectangle's y is its bottom.
    float lowest = 960;
    std::vector<Engine::Button*> buttons;
    window->GetComponentsInChildren<Engine::Button>(buttons);
    for (auto* button : buttons) {
        // Buttons of closed dialogs are found too, but they are not on screen and must not pull
        // the limit down.
        if (!button->GetSceneObject().ActiveInHierarchy())
            continue;
        const auto r = button->GetTransform().CanvasRect();
        EXPECT_TRUE(apart(t, r)) << button->GetSceneObject().Name();
        lowest = std::min(lowest, r.y);
    }
    // The hero walks on the background's canvas, so he is not to be found under the window.
    auto* walker = Runtime::BackgroundLogic::BgManager::Instance().GetSceneObject().Find("Canvas/Role");
    ASSERT_NE(walker, nullptr);
    std::vector<Engine::Image*> parts;
    walker->GetComponentsInChildren<Engine::Image>(parts);
    // With no images the loop below would check nothing and the test would pass without a hero.
    ASSERT_FALSE(parts.empty()) << "the hero's model walks there";
    for (auto* part : parts) {
        const auto r = part->GetTransform().CanvasRect();
        // The top edge of each part of the model must stay at or under the lowest button's bottom
        // edge.
        EXPECT_LE(r.y + r.height, lowest) << part->GetSceneObject().Name() << " reaches over a button";
    }
}

TEST_F(HomeWindowTest, ClearingDataAndSigningOutAskFirstThenQuit) {
    Open();
    const std::string root = "Dialogs/SettingDialog/Visible/BasePlate/bg/";
    EXPECT_TRUE(Click("Setting"));
    test.Step();
    // Something for the clearing to erase: the 30 coins must survive the back button and be gone
    // after the confirm.
    UserManager::Instance().AddCoin(30);
    EXPECT_TRUE(Click(root + "ClearData"));
    EXPECT_EQ(OnlyTip().TitleText()->GetText(), "确认清除?");
    EXPECT_NE(OnlyTip().InfoText()->GetText().find("历史记录"), std::string::npos) << "the history goes too";
    OnlyTip().BackButton()->Click();
    EXPECT_FALSE(Engine::Application::QuitRequested());
    EXPECT_EQ(StorageExtensions::GetInt(&UserManager::Instance(), "Coin", -1), 30);

    EXPECT_TRUE(Click(root + "ClearData"));
    OnlyTip().ConfirmButton()->Click();
    // The fallback of -1 comes back when the key is absent; a balance merely set to zero would
    // give 0.
    EXPECT_EQ(StorageExtensions::GetInt(&UserManager::Instance(), "Coin", -1), -1) << "every key is erased";
    EXPECT_TRUE(Engine::Application::QuitRequested());

    // Quitting just raises a flag here, so the window can still be used. The flag is lowered
    // first, or the sign-out below would pass on the quit left by the clearing.
    Engine::Application::Reset();
    EXPECT_TRUE(Click(root + "Quit"));
    EXPECT_EQ(OnlyTip().TitleText()->GetText(), "确认注销?");
    EXPECT_EQ(OnlyTip().InfoText()->GetText(), "注销的同时也会退出游戏");
    OnlyTip().ConfirmButton()->Click();
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

// The key guide opens above the settings and lists every key; Esc closes it first, then them.
TEST_F(HomeWindowTest, TheKeyGuideOpensAboveTheSettingsAndEscapeClosesItFirst) {
    using Engine::Input;
    using Engine::Key;
    Runtime::WindowLogic::KeyboardManager::Instance();
    Open();
    EXPECT_TRUE(Click("Setting"));
    EXPECT_TRUE(Click("Dialogs/SettingDialog/Visible/BasePlate/bg/Keys"));
    test.Step();
    EXPECT_TRUE(At("Dialogs/KeysDialog/Visible").ActiveSelf());
    // A line a key, each key level with what it does.
    const auto& lines = At("Dialogs/KeysDialog/Visible/BasePlate/bg").Children();
    const auto bindings = Runtime::WindowLogic::KeyboardManager::Bindings();
    // Fatal because the loop indexes both lists with one counter; it expects the guide to hold one
    // child for each binding, in the same order.
    ASSERT_EQ(lines.size(), bindings.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->Find("Key")->GetComponent<Engine::Text>()->GetText(), bindings[i].Keys);
        EXPECT_EQ(lines[i]->Find("Action")->GetComponent<Engine::Text>()->GetText(), bindings[i].Action);
        if (i > 0) {
            // Anchored positions grow upwards, so each line must sit lower than the one before it.
            EXPECT_LT(lines[i]->GetTransform().AnchoredPosition().y,
                      lines[i - 1]->GetTransform().AnchoredPosition().y);
        }
    }

    Input::PressKey(Key::Escape);
    test.Step();
    EXPECT_FALSE(At("Dialogs/KeysDialog/Visible").ActiveSelf());
    EXPECT_TRUE(At("Dialogs/SettingDialog/Visible").ActiveSelf()) << "the settings stay under it";
    EXPECT_TRUE(Click("Dialogs/SettingDialog/Visible/BasePlate/bg/Keys"));
    EXPECT_TRUE(At("Dialogs/KeysDialog/Visible").ActiveSelf()) << "opened again, not built twice";
    // The settings, role, history and key dialogs make four; a guide built a second time would
    // make five.
    EXPECT_EQ(window->Find("Dialogs")->ChildCount(), 4u);
    // Two presses again, one for the guide and one for the settings: the second opening is closed
    // in the same order as the first.
    Input::PressKey(Key::Escape);
    test.Step();
    Input::PressKey(Key::Escape);
    test.Step();
    EXPECT_FALSE(At("Dialogs/SettingDialog/Visible").ActiveSelf());
}

TEST_F(HomeWindowTest, BuyingAnUpgradeRaisesTheValueAndThePriceOnlyWithEnoughCoins) {
    Open();
    auto& user = UserManager::Instance();
    // Amounts and prices come from the shipped configuration, so the checks below follow a change
    // of balance in the content.
    const auto* upgrade = user.GetProfessionUpgradeConfigOfId(1);
    const int step = upgrade->GetProperty(RolePropertyEnum::Hp)->value;
    const int base = upgrade->GetPropertyCost(RolePropertyEnum::Hp)->value;
    const int hp = user.GetProfessionConfigOfId(1)->propertyConfigs.front().value;

    EXPECT_TRUE(Click("Role"));
    auto lines = Lines();
    const auto& config = *user.GetProfessionConfigOfId(1);
    // The list shows the role properties first and the beans after them. Index 5 below is the
    // first bean as long as a profession has five role properties.
    ASSERT_EQ(lines.size(), config.propertyConfigs.size() + config.beans.size());
    EXPECT_EQ(LineText(lines[0], "Info"), "生命值:" + std::to_string(hp));
    EXPECT_EQ(LineText(lines[0], "AddInfo"), "+" + std::to_string(step));
    EXPECT_EQ(LineText(lines[0], "Btn/Amount"), std::to_string(base));
    EXPECT_EQ(LineText(lines[5], "Info"), "初始财富:" + std::to_string(config.beans.front().value))
        << "player properties follow the role properties";
    // The content has to grow by 120 for each line, or the last ones could not be scrolled into
    // view.
    EXPECT_FLOAT_EQ(RoleContent().GetTransform().SizeDelta().y, 120.0f * static_cast<float>(lines.size()));

    // The balance is still 0, so the purchase must be refused with a tip and leave the list and
    // the level alone.
    lines[0]->Find("Btn")->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(OnlyTip().InfoText()->GetText(), "金币不足");
    EXPECT_FALSE(lines[0]->IsDestroyMarked()) << "nothing is redrawn";
    OnlyTip().ConfirmButton()->Click();
    EXPECT_EQ(user.GetProfessionUpgradeDataOfId(1).RoleAdditionalDic.At(RolePropertyEnum::Hp), 0);

    // The price grows by a fifth of the base for each level already bought: a base of 100 costs
    // 100, then 120, then 140. The product is worked out in float and then cut to an integer, and
    // the order of the factors is kept so that the cut falls the same way.
    const int secondPrice = base + static_cast<int>(static_cast<float>(base) * 1 * 0.2f);
    // Exactly the price of two purchases, so a wrong second price shows as a refusal or as coins
    // left over.
    user.AddCoin(base + secondPrice);
    std::vector<std::string> flushed;  // each purchase: its coins and its level in one flush
    // Sees the bytes of each flush. Two purchases must give two flushes; were coins and level
    // written apart, a stop between them could take the coins without giving the level.
    Engine::Prefs::SetFlushObserver([&](const std::string& bytes) { flushed.push_back(bytes); });
    for (int bought = 1; bought <= 2; ++bought) {
        // Lines is asked again because the previous purchase has replaced the objects.
        Lines()[0]->Find("Btn")->GetComponent<Engine::Button>()->Click();
        test.Step();
        EXPECT_EQ(LineText(Lines()[0], "Info"), "生命值:" + std::to_string(hp + bought * step));
    }
    // The observer holds a reference to a local vector, so it is removed before later flushes add
    // to the count and before the vector goes out of scope.
    Engine::Prefs::SetFlushObserver({});
    ASSERT_EQ(flushed.size(), 2u);
    EXPECT_NE(flushed[1].find("Hp\\\":2"), std::string::npos);  // inside the list's JSON text
    EXPECT_NE(flushed[1].find("UserManagerCoin\",\"i\",0]"), std::string::npos);
    EXPECT_TRUE(OpenTips().empty());
    EXPECT_EQ(user.Coin(), 0);
    EXPECT_EQ(TextAt("Coin"), "0");
    const int thirdPrice = base + static_cast<int>(static_cast<float>(base) * 2 * 0.2f);
    EXPECT_EQ(LineText(Lines()[0], "Btn/Amount"), std::to_string(thirdPrice));

    user.InitUserData();  // what the next launch reads
    EXPECT_EQ(user.GetProfessionUpgradeDataOfId(1).RoleAdditionalDic.At(RolePropertyEnum::Hp), 2);
}

TEST_F(HomeWindowTest, PagingWrapsAndSelectingAProfessionPersistsAndChangesTheBackground) {
    Open();
    auto& user = UserManager::Instance();
    // The wraps below are written for three professions, so any other number has to stop the test
    // here.
    ASSERT_EQ(user.ProfessionCount(), 3);
    const std::string area = std::string(RoleRoot) + "RoleArea/";
    EXPECT_TRUE(Click("Role"));
    EXPECT_EQ(TextAt(area + "RoleName"), user.GetProfessionConfigOfId(1)->professionName);
    EXPECT_FALSE(At(std::string(RoleRoot) + "Btn").ActiveSelf()) << "the selected profession needs no select";

    EXPECT_TRUE(Click(area + "Left"));
    test.Step();
    EXPECT_EQ(TextAt(area + "RoleName"), user.GetProfessionConfigOfId(3)->professionName) << "1 wraps to 3";
    EXPECT_EQ(ModelUnder(At(area + "Role")), user.GetProfessionConfigOfId(3)->modelKey);
    RoleContent().GetTransform().SetAnchoredPosition({0, 300});  // scrolled down
    // From 3 one step right wraps to 1 and the next reaches 2. Both clicks fall in one frame, so
    // the models they replaced are still waiting to be removed until the step.
    EXPECT_TRUE(Click(area + "Right"));
    EXPECT_TRUE(Click(area + "Right"));
    test.Step();
    EXPECT_EQ(TextAt(area + "RoleName"), user.GetProfessionConfigOfId(2)->professionName)
        << "3 wraps to 1, then 2";
    EXPECT_FLOAT_EQ(RoleContent().GetTransform().AnchoredPosition().y, 0.0f) << "paging shows the list's top";
    ASSERT_TRUE(At(std::string(RoleRoot) + "Btn").ActiveSelf());

    EXPECT_TRUE(Click(std::string(RoleRoot) + "Btn"));
    test.Step();
    EXPECT_EQ(user.CurrentRoleId(), 2);
    EXPECT_EQ(StorageExtensions::GetInt(&user, "CurrentRoleId", -1), 2);
    EXPECT_FALSE(At(std::string(RoleRoot) + "Btn").ActiveSelf());
    const std::string model = user.GetProfessionConfigOfId(2)->modelKey;
    // Choosing a profession must reach the background as well: its hero is swapped for the model
    // of the new profession.
    EXPECT_EQ(ModelUnder(*Runtime::BackgroundLogic::BgManager::Instance().RoleObject()), model);

    EXPECT_TRUE(Click("Dialogs/RoleDialog/Visible/BasePlate/Close"));
    EXPECT_TRUE(Click("Role"));
    // Reopened, the dialog starts on the selected profession, not on the first one.
    EXPECT_EQ(TextAt(area + "RoleName"), user.GetProfessionConfigOfId(2)->professionName);
}

// The run history: the last 50 runs, newest first, kept on disk; a bad entry is skipped with a
// logged error and the list still opens; a line opens its details, which replay its seed.
Runtime::Data::RunRecord MadeRun(int seed) {
    Runtime::Data::RunRecord run;
    run.professionId = 2;
    run.professionName = "测试";
    run.nodeCount = 9;
    // The remainder keeps the layer below the node count of 9 and makes it differ between runs:
    // seed 55 gives layer 1 and seed 12 gives 3. The same seed builds an equal record, so tests
    // can compare whole runs.
    run.layer = seed % 9;
    run.seed = seed;
    run.damageTaken = {{"普通攻击", 30}};
    run.finalBlow = {"普通攻击", 7};
    run.enemyName = "石像鬼";
    run.skills = {{1, "火球", 2}};
    return run;
}

TEST_F(HomeWindowTest, HistoryKeepsTheLastFiftyRunsAcrossARestart) {
    // The process id keeps test processes running side by side out of each other's folder;
    // anything left there under the same id is removed first.
    const auto folder =
        std::filesystem::temp_directory_path() / ("wayfarer-history-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(Engine::Prefs::Open(folder));
    // Five more than the history holds: the seeds 6 to 55 stay and 1 to 5 fall out.
    for (int seed = 1; seed <= 55; ++seed) RunHistoryManager::Instance().Add(MadeRun(seed));

    // A new process: the store read again from its file, every singleton made anew.
    ASSERT_TRUE(Engine::Prefs::Close());
    RunHistoryManager::Dispose();
    ASSERT_TRUE(Engine::Prefs::Open(folder));
    const auto& runs = RunHistoryManager::Instance().Runs();
    ASSERT_EQ(runs.size(), 50u);
    EXPECT_EQ(runs.front().seed, 55) << "newest first";
    EXPECT_EQ(runs.back().seed, 6) << "the five oldest are gone";
    EXPECT_EQ(runs.front(), MadeRun(55)) << "every field comes back";
    // The store moves back to memory before the folder goes, so that it is not left working on
    // deleted files.
    Engine::Prefs::OpenInMemory();
    std::filesystem::remove_all(folder);
}

TEST_F(HomeWindowTest, ABadHistoryEntryIsSkippedAndTheListStillOpensAndReplays) {
    auto& history = RunHistoryManager::Instance();
    const std::string good = Runtime::Data::RunRecord::WriteList({MadeRun(11)});
    // Builds one JSON list by cutting brackets: the first run loses both, the second just its
    // opening one, so its closing bracket ends the whole list. The result holds run 11, an object
    // whose seed is a text, the bare number 5 and run 12.
    const std::string stored = "[" + good.substr(1, good.size() - 2) + R"(,{"seed":"x"},5,)" +
                               Runtime::Data::RunRecord::WriteList({MadeRun(12)}).substr(1);
    StorageExtensions::SaveString(&history, "Runs", stored, false);
    // The manager keeps its runs in memory, so it has to be dropped before the next Instance call
    // reads the stored text.
    RunHistoryManager::Dispose();
    EXPECT_EQ(RunHistoryManager::Instance().Runs().size(), 2u);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 2u) << "one line for each bad entry";
    // The errors were expected and have been counted; left in the log they would fail TearDown.
    test.ClearLogs();

    Open();
    const std::string root = "Dialogs/RunHistoryDialog/Visible/BasePlate/bg/";
    EXPECT_TRUE(Click("History"));
    test.Step();
    auto* list = At(root + "ScrollView").GetComponent<Engine::ScrollList>();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_NE(list->Item(0).GetComponentInChildren<Engine::Text>()->GetText().find("关卡1"),
              std::string::npos);
    EXPECT_FALSE(At(root + "Empty").ActiveSelf());

    // The good entries keep their stored order, so the second line is the run with seed 12. Its
    // details take the place of the list.
    ASSERT_TRUE(list->Item(1).GetComponent<Engine::Button>()->Click());
    EXPECT_TRUE(At(root + "Details").ActiveSelf());
    EXPECT_FALSE(At(root + "ScrollView").ActiveSelf());
    const std::string details = TextAt(root + "Details/Info");
    EXPECT_NE(details.find("种子: 12"), std::string::npos) << details;
    EXPECT_NE(details.find("致命一击: 石像鬼的普通攻击, 7点伤害"), std::string::npos) << details;
    EXPECT_NE(details.find("技能: 火球 2级"), std::string::npos) << details;

    EXPECT_TRUE(Click(root + "Details/Replay"));
    EXPECT_EQ(probe.hadSave.size(), 1u) << "a replay starts a run at once when none is saved";
    // The seed is handed over through the history manager: taking it also clears it, so a later
    // run is not played with the same seed.
    EXPECT_EQ(RunHistoryManager::Instance().TakeRequestedSeed(), 12);
    EXPECT_EQ(RunHistoryManager::Instance().TakeRequestedSeed(), std::nullopt) << "asked for one run only";
    EXPECT_EQ(UserManager::Instance().CurrentRoleId(), 2) << "with the run's profession";
}

// Stored runs no game writes: numbers out of range drop the entry, with the history as it was kept
// beside the store; texts and lists longer than any run are trimmed, so the window never builds
// megabytes of lines.
TEST_F(HomeWindowTest, AnEditedHistoryIsBoundedAndWhatItDropsIsKeptAside) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("wayfarer-history-bounds-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(Engine::Prefs::Open(folder));
    auto huge = MadeRun(1);
    huge.enemyName = std::string(4 * 1024 * 1024, 'x');
    huge.professionName.clear();
    // The character takes three bytes in UTF-8, so 70 of them make 210 bytes, and the 96 expected
    // below are 32 whole characters.
    for (int i = 0; i < 70; ++i) huge.professionName += "中";
    huge.damageTaken.assign(200000, {"普通攻击", 1});
    // Three entries, each with one number out of range: a level id far above the limit, a negative
    // layer and a negative tier. They sit between two that must survive.
    auto outOfRange = MadeRun(2);
    outOfRange.levelId = 2147483647;
    auto negative = MadeRun(3);
    negative.layer = -1;
    auto belowTierZero = MadeRun(5);
    belowTierZero.tier = -2;
    const std::string stored =
        Runtime::Data::RunRecord::WriteList({huge, outOfRange, negative, belowTierZero, MadeRun(4)});
    StorageExtensions::SaveString(&RunHistoryManager::Instance(), "Runs", stored, true);
    RunHistoryManager::Dispose();

    const auto& runs = RunHistoryManager::Instance().Runs();
    // Overlong and out of range are treated differently: the huge run stays in trimmed form, and
    // the three with bad numbers are dropped whole, with one error each.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_LE(runs[0].enemyName.size(), Runtime::Data::RunRecord::MaxNameBytes);
    EXPECT_EQ(runs[0].professionName.size(), 96u) << "cut between characters, never inside one";
    EXPECT_EQ(runs[0].damageTaken.size(), Runtime::Data::RunRecord::MaxListSize);
    EXPECT_EQ(runs[1], MadeRun(4));
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 3u) << "one line for each dropped entry";
    EXPECT_TRUE(test.Logged(Engine::LogType::Error, "levelId: 2147483647 is outside 0..999"));
    EXPECT_TRUE(test.Logged(Engine::LogType::Error, "tier: -2 is outside 0..999"));
    std::vector<std::filesystem::path> kept;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("history.json.corrupt-"))
            kept.push_back(entry.path());
    // One copy for the whole load, not one for each dropped entry.
    ASSERT_EQ(kept.size(), 1u);
    // Read as binary, so the comparison holds byte for byte: the copy is the text as it was
    // stored, the huge names included, not the trimmed version.
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
    test.ClearLogs();

    // The window must also open and draw a frame over the trimmed run.
    Open();
    EXPECT_TRUE(Click("History"));
    test.Step();
    Engine::Prefs::OpenInMemory();
    std::filesystem::remove_all(folder);
}

TEST_F(HomeWindowTest, AHistoryThatIsNoListOpensEmpty) {
    // The text as a whole cannot be read as a list, so it costs a single error and leaves no runs,
    // where a readable list loses just its bad entries.
    StorageExtensions::SaveString(&RunHistoryManager::Instance(), "Runs", "{garbage", false);
    RunHistoryManager::Dispose();
    EXPECT_TRUE(RunHistoryManager::Instance().Runs().empty());
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 1u);
    test.ClearLogs();
    Open();
    EXPECT_TRUE(Click("History"));
    EXPECT_TRUE(At("Dialogs/RunHistoryDialog/Visible/BasePlate/bg/Empty").ActiveSelf());
}

}  // namespace

// A tip opened from the keys takes the highlight while it is up and gives it back when answered,
// so the next Enter presses the same button again rather than nothing.
TEST_F(HomeWindowTest, ATipAnsweredGivesTheHighlightBack) {
    using Engine::Input;
    using Engine::Key;
    auto& keys = Runtime::WindowLogic::KeyboardManager::Instance();
    Open();
    auto* coin = At("Coin").GetComponent<Engine::Button>();
    ASSERT_NE(coin, nullptr);
    // Walks the highlight on one button at a time instead of assuming where the coin button stands
    // in the order. The bound of 40 ends the walk if it is never reached, and the assertion after
    // it then fails.
    for (int i = 0; i < 40 && keys.Focused() != coin; ++i)
        keys.MoveFocus(1);
    ASSERT_EQ(keys.Focused(), coin);
    Input::PressKey(Key::Enter);
    test.Step();
    ASSERT_EQ(OpenTips().size(), 1u);
    // One more frame after the tip has opened, so the keyboard manager can move the highlight over
    // to the tip's buttons.
    test.Step();
    EXPECT_NE(keys.Focused(), coin) << "the tip's buttons are the keys' layer now";
    Input::PressKey(Key::Escape);
    // The first frame lets Esc close the tip, the second lets the highlight return to the window
    // below it.
    test.Step();
    test.Step();
    EXPECT_TRUE(OpenTips().empty());
    EXPECT_EQ(keys.Focused(), coin);
}
