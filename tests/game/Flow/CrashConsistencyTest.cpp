// Every state of the store that became durable during a scripted session is a state a crash can
// leave behind. The bot plays runs while each flushed file is kept; then the game is started on
// every one of them: it starts, a saved run resumes with the values of one and the same save,
// progress never goes down, and no run is paid twice or offered again once paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "support/GameStart.h"
#include "support/TestWorld.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace {

namespace fs = std::filesystem;
using namespace Runtime;
using BattleOut = EventDefine::BattleEvent::BattleOutEvent;
using nlohmann::json;

// The first four are prefixes to be joined with a field's name, as in Battle + "currentLayer". The
// others are complete keys. They must match what the managers write: a key that is misspelt here
// reads as 0 or as empty text, not as an error.
const std::string Battle = "Runtime.BattleLogic.Managers.BattleManager";
const std::string Roles = "Runtime.BattleLogic.Managers.RoleManager";
const std::string Skills = "Runtime.BattleLogic.Managers.SkillManager";
const std::string Player = "Runtime.BattleLogic.Managers.BattlePlayerManager";
const std::string Flag = "Runtime.GameLogic.Managers.BattleSaveManagerhasSaved";
const std::string Coin = "Runtime.GameLogic.Managers.UserManagerCoin";
const std::string Upgrades = "Runtime.GameLogic.Managers.UserManagerUserRoleDataList";
const std::string MaxLevel = "Runtime.GameLogic.Managers.LevelManageruserMaxLevelId";
const std::string History = "Runtime.GameLogic.Managers.RunHistoryManagerRuns";
const std::string Progress = "Runtime.BattleLogic.Managers.RunRecorderprogress";

// What one save wrote, taken from the managers as the save begins.
struct RunState {
    int run = 0;  // runs finished before it
    int layer = 0;
    std::string hero, copper, skills;
    // Equality covers all five fields, so a store that mixes the layer of one save with the copper
    // of another matches neither of them.
    bool operator==(const RunState&) const = default;
};

// Listens for the battle's outgoing messages to learn what each save should contain, independently
// of what reaches the file. Win and Defeat advance the run count, so a save made during the second
// run carries run 1.
struct Recorder {
    Engine::Lifetime lifetime;
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    std::vector<RunState> saves;
    int runsEnded = 0;
    void OnBattleOut(const BattleOut& message) {
        using namespace BattleLogic::Managers;
        using Quenda::Toolkit::StorageUtils::ToJsonText;
        if (message.BattleOutType == BattleOut::BattleOutEnum::Win ||
            message.BattleOutType == BattleOut::BattleOutEnum::Defeat)
            ++runsEnded;
        if (message.BattleOutType != BattleOut::BattleOutEnum::Save)
            return;
        // Values are kept as JSON text because the store holds them in that form, which lets the
        // two be compared directly.
        saves.push_back({runsEnded, BattleManager::Instance().CurrentLayer(),
                         ToJsonText(RoleManager::Instance().PlayerRole()->Current),
                         ToJsonText(BattlePlayerManager::Instance().PlayerProperties()),
                         ToJsonText(SkillManager::Instance().PlayerSkills())});
    }
};

// Each stored entry is an array with the key at index 0 and the value at index 2. Text that isn't
// valid JSON makes the parse throw, so a half-written file can't pass as an empty one.
std::map<std::string, json> Entries(const std::string& file) {
    std::map<std::string, json> entries;
    const json document = json::parse(file);
    for (auto& entry : document["entries"]) entries[entry[0].get<std::string>()] = entry[2];
    return entries;
}

int IntOf(const std::map<std::string, json>& entries, const std::string& key) {
    auto it = entries.find(key);
    // A missing key counts as 0, which lets the first durable state be compared with an empty
    // predecessor.
    return it == entries.end() ? 0 : it->second.get<int>();
}

std::string TextOf(const std::map<std::string, json>& entries, const std::string& key) {
    auto it = entries.find(key);
    // A missing key reads as empty text, so a store without the flag counts as having no saved
    // run.
    return it == entries.end() ? "" : it->second.get<std::string>();
}

// The seeds of the finished runs the history holds.
std::vector<int> HistorySeeds(const std::map<std::string, json>& entries) {
    std::vector<int> seeds;
    // The history is JSON stored as a string inside the JSON file, so it has to be parsed a second
    // time.
    const std::string text = TextOf(entries, History);
    if (!text.empty())
        for (const auto& run : json::parse(text)) seeds.push_back(run.at("seed").get<int>());
    return seeds;
}

// The bot plays three runs of the first level; every durable store is kept.
std::vector<std::string> RecordSession(Recorder& recorder) {
    std::vector<std::string> flushed;
    TestWorld test(11);
    // The observer holds a reference to the local list, so it is removed again before this
    // function returns. Both it and the subscription are in place before the game starts, so that
    // no early flush or save is missed.
    Engine::Prefs::SetFlushObserver([&](const std::string& bytes) { flushed.push_back(bytes); });
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleOut>(recorder,
                                                                                  &Recorder::OnBattleOut);
    StartGame(test);
    auto& bot = test.World().CreateObject("AutoPlayer").AddComponent<AutoPlay::AutoPlayer>();
    bot.SetSettings({3, 0, 1});
    EXPECT_TRUE(test.StepUntil([] { return Engine::Application::QuitRequested(); }, 60 * 60 * 90));
    Engine::Prefs::SetFlushObserver({});
    return flushed;
}

// Works in two passes over the same list of durable states. The first reads the files as data and
// compares each with the one before it and with the recorded saves. The second starts the real
// game on each file and checks that it accepts the state.
TEST(CrashConsistencyTest, EveryDurableStateStartsAndResumesOneWholeSave) {
    Recorder recorder;
    const std::vector<std::string> flushed = RecordSession(recorder);
    ASSERT_GE(recorder.saves.size(), 3u) << "the session saved too little to test";
    ASSERT_EQ(recorder.runsEnded, 3);

    // What the states say, in the order they became durable.
    int runsPaid = 0;
    // Empty at first, so any coins in the first state would count as a rise from 0.
    std::map<std::string, json> previous;
    int resumable = 0;
    for (std::size_t i = 0; i < flushed.size(); ++i) {
        SCOPED_TRACE("durable state " + std::to_string(i));
        auto now = Entries(flushed[i]);
        EXPECT_GE(IntOf(now, MaxLevel), IntOf(previous, MaxLevel)) << "an unlocked level was lost";
        const int coins = IntOf(now, Coin), before = IntOf(previous, Coin);
        // Coins may fall only together with a change in the upgrades, so a payment and what it
        // bought have to become durable in the same state.
        if (coins < before) {
            EXPECT_NE(now[Upgrades], previous[Upgrades]) << "coins went down without a purchase";
        }
        const bool saved = TextOf(now, Flag) == "True";
        // Each rise in coins counts as one paid run. The saved flag must already be off in that
        // very state: a crash between paying and clearing it would let the player finish the same
        // run again for a second reward.
        if (coins > before) {
            EXPECT_FALSE(saved) << "a reward paid while its run can still be resumed";
            ++runsPaid;
        }
        // The history is written in the end-of-run step: a run is in it exactly when it was paid.
        const std::vector<int> seeds = HistorySeeds(now);
        EXPECT_EQ(seeds.size(), static_cast<std::size_t>(runsPaid)) << "the history and the rewards disagree";
        if (saved) {
            ++resumable;
            const std::string progress = TextOf(now, Progress);
            ASSERT_FALSE(progress.empty()) << "a run save without its run's record";
            EXPECT_EQ(std::count(seeds.begin(), seeds.end(), json::parse(progress).at("seed").get<int>()), 0)
                << "a finished run offered again";
            // The run number comes from the payments seen so far, not from the file. If the first
            // run's save were still offered after its reward, this state would say run 1 while the
            // recorded save says run 0, and nothing would match.
            RunState state{runsPaid, IntOf(now, Battle + "currentLayer"), TextOf(now, Roles + "saveCurrent"),
                           TextOf(now, Player + "playerProperties"), TextOf(now, Skills + "PlayerSkills")};
            // A match with an earlier save is accepted, not just with the latest, because the rule
            // is only that the values belong together.
            EXPECT_TRUE(std::find(recorder.saves.begin(), recorder.saves.end(), state) !=
                        recorder.saves.end())
                << "a torn save, or one of a run already paid: layer " << state.layer << " copper "
                << state.copper;
        }
        // Moved from last, since the checks above still read it.
        previous = std::move(now);
    }
    EXPECT_EQ(runsPaid, 3) << "each run paid once";
    // Without at least one resumable state, the checks on saved runs would have passed without
    // running.
    EXPECT_GT(resumable, 0);

    // The game started on each of them.
    char pattern[] = "/tmp/crash-consistency-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    for (std::size_t i = 0; i < flushed.size(); ++i) {
        SCOPED_TRACE("started on durable state " + std::to_string(i));
        auto entries = Entries(flushed[i]);
        TestWorld test(5);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Open reads it. Truncating removes whatever the previous round left.
        std::ofstream(folder / "prefs.json", std::ios::binary | std::ios::trunc) << flushed[i];
        ASSERT_TRUE(Engine::Prefs::Open(folder));
        SignIn();
        StartGame(test);
        ASSERT_TRUE(test.StepUntil(AtHome, 600)) << "start-up stopped";
        // A state without a saved run only has to reach the home scene. With one, entering the
        // battle must restore the stored run.
        if (TextOf(entries, Flag) == "True") {
            EventDefine::SceneEventDefine::ChangeToBattleScene::SendEventMessage();
            ASSERT_TRUE(test.StepUntil(InBattle, 600)) << "the saved run did not resume";
            using namespace BattleLogic::Managers;
            using Quenda::Toolkit::StorageUtils::ToJsonText;
            // The running game is compared with the file it was started on. The first pass has
            // already tied that file to one real save, so the two passes together link the resumed
            // values to a save the bot made.
            EXPECT_EQ(BattleManager::Instance().CurrentLayer(), IntOf(entries, Battle + "currentLayer"));
            EXPECT_EQ(ToJsonText(RoleManager::Instance().PlayerRole()->Current),
                      TextOf(entries, Roles + "saveCurrent"));
            EXPECT_EQ(ToJsonText(BattlePlayerManager::Instance().PlayerProperties()),
                      TextOf(entries, Player + "playerProperties"));
            EXPECT_EQ(ToJsonText(SkillManager::Instance().PlayerSkills()),
                      TextOf(entries, Skills + "PlayerSkills"));
        }
        EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
        // Warnings count as failures too, so a start-up that merely reports a problem with the
        // stored data and carries on doesn't pass.
        EXPECT_EQ(test.CountLogs(Engine::LogType::Warning), 0u) << "a durable state the game cannot use";
    }
    fs::remove_all(folder);
}

}  // namespace
