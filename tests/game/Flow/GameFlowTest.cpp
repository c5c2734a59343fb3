// The whole game, headless, as the bot plays it through the real windows: start-up, sign-in,
// home, a run of the first level to its end, the summary and back home.
#include <gtest/gtest.h>

#include <cstdio>

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/SceneHome.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "support/TestWorld.h"

namespace {

// A failed ASSERT leaves only the function it stands in, and only a void function may hold one.
// The content and bundle roots are set first, so that the scene "Boot" is looked up in the tests'
// own folders.
void LoadBoot() {
    Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
    Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
    auto scene = Engine::Resources::LoadScene("Boot");
    ASSERT_NE(scene, nullptr);
    scene->Load();
}

TEST(GameFlowTest, TheBotPlaysARunFromStartUpToTheSummaryAndBackHome) {
    TestWorld test(7);
    LoadBoot();
    auto& bot = test.World().CreateObject("AutoPlayer").AddComponent<Runtime::AutoPlay::AutoPlayer>();
    // The fields come in the order runs, level, profession: one run of level 0 with profession 1.
    // Style and seed keep their defaults.
    bot.SetSettings({1, 0, 1});
    // The wait below lets the game change scenes, so the bot is checked through this reference
    // before it is read again.
    Engine::Ref<Runtime::AutoPlay::AutoPlayer> alive(&bot);

    // A level is a few minutes of game time; the bot quits when the run is over and it is home.
    ASSERT_TRUE(test.StepUntil([&] { return Engine::Application::QuitRequested(); }, 60 * 60 * 30));
    ASSERT_TRUE(alive);
    // The whole log is printed only for a stalled bot, to show what it was doing when it stopped.
    if (alive->Stalled())
        for (auto& line : test.Logs()) std::printf("%s\n", line.text.c_str());
    EXPECT_FALSE(alive->Stalled());
    EXPECT_EQ(alive->RunsFinished(), 1);
    EXPECT_GT(Runtime::GameLogic::Managers::UserManager::Instance().Coin(), 0) << "the run paid its reward";
    EXPECT_FALSE(Runtime::GameLogic::Managers::BattleSaveManager::Instance().HasSave())
        << "a finished run keeps no save";
    // An ASSERT, because front() below needs an entry to exist.
    ASSERT_EQ(Runtime::GameLogic::Managers::RunHistoryManager::Instance().Runs().size(), 1u)
        << "the run is in the history";
    EXPECT_GT(Runtime::GameLogic::Managers::RunHistoryManager::Instance().Runs().front().layer, 0);
    EXPECT_NE(test.World().FindObjectOfType<Runtime::GameLogic::SceneHome>(), nullptr);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
    EXPECT_EQ(test.CountLogs(Engine::LogType::Error), 0u);
    // The two counts above only say how many there were; this puts each message into the test's
    // report.
    for (auto& line : test.Logs())
        if (line.type == Engine::LogType::Exception || line.type == Engine::LogType::Error)
            ADD_FAILURE() << line.text;
}

TEST(GameFlowTest, AClickThatThrowsIsNoProgressSoTheBotGivesUp) {
    TestWorld test(7);
    LoadBoot();
    auto& bot = test.World().CreateObject("AutoPlayer").AddComponent<Runtime::AutoPlay::AutoPlayer>();
    bot.SetSettings({1, 0, 1, Runtime::AutoPlay::PlayerPolicy::Style::Idle, 7});
    Engine::Ref<Runtime::AutoPlay::AutoPlayer> alive(&bot);
    // The predicate below writes this on each call, so once the wait has passed it holds the open
    // window.
    Engine::SceneObject* window = nullptr;
    ASSERT_TRUE(test.StepUntil(
        [&] {
            auto* home = test.World().FindObjectOfType<Runtime::GameLogic::SceneHome>();
            window = home ? home->Window() : nullptr;
            return window != nullptr;
        },
        60 * 60));
    auto* start = window->Find("Start")->GetComponent<Engine::Button>();
    // The real handler has to go first, or the click could still start a run besides throwing.
    start->OnClick().Clear();
    start->OnClick().Add([] { throw Engine::InvalidOperationError("the start button is broken"); });

    // Taken after the button is broken, so the time spent on start-up and sign-in doesn't count
    // towards the stall.
    const double since = Engine::Time::TimeSinceStart();
    ASSERT_TRUE(test.StepUntil([&] { return Engine::Application::QuitRequested(); }, 60 * 60 * 3));
    ASSERT_TRUE(alive);
    EXPECT_TRUE(alive->Stalled());
    EXPECT_EQ(alive->RunsFinished(), 0);
    // One second of slack is left between the bot's own count and this one.
    EXPECT_GE(Engine::Time::TimeSinceStart() - since, Runtime::AutoPlay::AutoPlayer::StallSeconds - 1);
    // A single exception would come from one click alone; two or more show that the bot pressed
    // again.
    EXPECT_GT(test.CountLogs(Engine::LogType::Exception), 1u) << "it kept trying meanwhile";
}

}  // namespace
