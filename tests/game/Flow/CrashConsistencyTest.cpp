// Every state of the store that became durable during a scripted session is a state a crash can
// leave behind. The bot plays runs while each flushed file is kept; then the game is started on
// every one of them: it starts, a saved run resumes with the values of one and the same save and
// meets the same next enemy or event as the run it was saved from, progress never goes down, and
// no run is paid twice or offered again once paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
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
using Turn = EventDefine::BattleEvent::BattleTurnEvent;
using UiShow = EventDefine::UIEventDefine::InBattleUI::CommonUiShow;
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

struct Recorder {
    Engine::Lifetime lifetime;
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    std::vector<RunState> saves;
    // What the run met first after each save: the next enemy or event, in its landscape, and
    // what had been drawn by then.
    std::vector<std::string> nextAfterSave;
    bool waiting = false;
    int runsEnded = 0;
    std::map<int, int> videoCoin;  // what a home video pays, by the highest unlocked level

    void Subscribe() {
        auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
        bus.Subscribe<BattleOut>(*this, &Recorder::OnBattleOut);
        bus.Subscribe<Turn>(*this, &Recorder::OnTurn);
        bus.Subscribe<UiShow>(*this, &Recorder::OnUi);
    }
    void OnTurn(const Turn& message) {
        if (message.TurnType == Turn::TurnTypeEnum::EnterRequest) {
            auto& roles = BattleLogic::Managers::RoleManager::Instance();
            Met("enemy " + roles.EnemyName() + " " +
                Quenda::Toolkit::StorageUtils::ToJsonText(roles.Enemy()->Origin));
        }
    }
    void OnUi(const UiShow& message) {
        if (message.BattleUIType == EventDefine::UIEventDefine::InBattleUI::BattleUIType::EventShow)
            if (auto* event = std::any_cast<Data::RandomEvent::RandomEventData>(&message.Ob))
                Met("event " + std::to_string(event->eventId));
    }
    void Met(const std::string& what) {
        if (!waiting)
            return;
        waiting = false;
        nextAfterSave.push_back(
            what + " in " + Engine::EnumToString(BackgroundLogic::BgManager::Instance().BgGroup()) +
            ", draws " + std::to_string(std::hash<std::string>{}(Engine::Random::State())));
    }
    void OnBattleOut(const BattleOut& message) {
        using namespace BattleLogic::Managers;
        using Quenda::Toolkit::StorageUtils::ToJsonText;
        for (const auto& [id, level] : GameLogic::Managers::LevelManager::Instance().Levels())
            videoCoin[id] = level.videoCoin;
        if (message.BattleOutType == BattleOut::BattleOutEnum::Win ||
            message.BattleOutType == BattleOut::BattleOutEnum::Defeat)
            ++runsEnded;
        if (message.BattleOutType != BattleOut::BattleOutEnum::Save)
            return;
        waiting = true;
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

// What the newest finished run of the history (its first) paid, or -1 without one.
int NewestCoinPaid(const std::map<std::string, json>& entries) {
    const std::string text = TextOf(entries, History);
    if (text.empty())
        return -1;
    const json runs = json::parse(text);
    return runs.empty() ? -1 : runs.front().at("coinPaid").get<int>();
}

// The bot plays three runs of the first level; every durable store is kept.
std::vector<std::string> RecordSession(Recorder& recorder) {
    std::vector<std::string> flushed;
    TestWorld test(11);
    Engine::Prefs::SetFlushObserver([&](const std::string& bytes) { flushed.push_back(bytes); });
    recorder.Subscribe();
    StartGame(test);
    auto& bot = test.World().CreateObject("AutoPlayer").AddComponent<AutoPlay::AutoPlayer>();
    bot.SetSettings({3, 0, 1});
    EXPECT_TRUE(test.StepUntil([] { return Engine::Application::QuitRequested(); }, 60 * 60 * 90));
    Engine::Prefs::SetFlushObserver({});
    return flushed;
}

TEST(CrashConsistencyTest, EveryDurableStateStartsAndResumesOneWholeSave) {
    Recorder recorder;
    const std::vector<std::string> flushed = RecordSession(recorder);
    ASSERT_GE(recorder.saves.size(), 3u) << "the session saved too little to test";
    ASSERT_EQ(recorder.runsEnded, 3);

    // What the states say, in the order they became durable.
    int runsPaid = 0;
    std::map<std::string, json> previous;
    int resumable = 0;
    std::map<std::size_t, std::string> nextOfState;  // what the uninterrupted run met after it
    ASSERT_EQ(recorder.nextAfterSave.size(), recorder.saves.size()) << "a save with nothing after it";
    for (std::size_t i = 0; i < flushed.size(); ++i) {
        SCOPED_TRACE("durable state " + std::to_string(i));
        auto now = Entries(flushed[i]);
        EXPECT_GE(IntOf(now, MaxLevel), IntOf(previous, MaxLevel)) << "an unlocked level was lost";
        const int coins = IntOf(now, Coin), before = IntOf(previous, Coin);
        if (coins < before) {
            EXPECT_NE(now[Upgrades], previous[Upgrades]) << "coins went down without a purchase";
        }
        const bool saved = TextOf(now, Flag) == "True";
        if (coins > before) {
            EXPECT_FALSE(saved) << "a reward paid while its run can still be resumed";
        }
        // The history is written in the end-of-run step: a run enters it in the state that pays
        // what its record says; coins that come alone are a home video's.
        const std::vector<int> seeds = HistorySeeds(now);
        if (seeds.size() > HistorySeeds(previous).size()) {
            EXPECT_EQ(coins - before, NewestCoinPaid(now)) << "a run's record without its reward";
            ++runsPaid;
        } else if (coins > before) {
            // A home video pays the highest unlocked level's amount.
            EXPECT_EQ(coins - before, recorder.videoCoin[IntOf(now, MaxLevel)]) << "coins paid with no run in the history";
        }
        EXPECT_EQ(seeds.size(), static_cast<std::size_t>(runsPaid)) << "the history and the rewards disagree";
        if (saved) {
            ++resumable;
            const std::string progress = TextOf(now, Progress);
            ASSERT_FALSE(progress.empty()) << "a run save without its run's record";
            EXPECT_EQ(std::count(seeds.begin(), seeds.end(), json::parse(progress).at("seed").get<int>()), 0)
                << "a finished run offered again";
            RunState state{runsPaid, IntOf(now, Battle + "currentLayer"), TextOf(now, Roles + "saveCurrent"),
                           TextOf(now, Player + "playerProperties"), TextOf(now, Skills + "PlayerSkills")};
            auto save = std::find(recorder.saves.begin(), recorder.saves.end(), state);
            EXPECT_TRUE(save != recorder.saves.end()) << "a torn save, or one of a run already paid: layer "
                                                      << state.layer << " copper " << state.copper;
            if (save != recorder.saves.end())
                nextOfState[i] =
                    recorder.nextAfterSave.at(static_cast<std::size_t>(save - recorder.saves.begin()));
        }
        previous = std::move(now);
    }
    EXPECT_EQ(runsPaid, 3) << "each run paid once";
    EXPECT_GT(resumable, 0);

    // The game started on each of them.
    char pattern[] = "/tmp/crash-consistency-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    for (std::size_t i = 0; i < flushed.size(); ++i) {
        SCOPED_TRACE("started on durable state " + std::to_string(i));
        auto entries = Entries(flushed[i]);
        TestWorld test(5);
        std::ofstream(folder / "prefs.json", std::ios::binary | std::ios::trunc) << flushed[i];
        ASSERT_TRUE(Engine::Prefs::Open(folder));
        SignIn();
        StartGame(test);
        ASSERT_TRUE(test.StepUntil(AtHome, 600)) << "start-up stopped";
        if (TextOf(entries, Flag) == "True") {
            Recorder resumed;
            resumed.Subscribe();
            resumed.waiting = true;
            EventDefine::SceneEventDefine::ChangeToBattleScene::SendEventMessage();
            ASSERT_TRUE(test.StepUntil(InBattle, 600)) << "the saved run did not resume";
            using namespace BattleLogic::Managers;
            using Quenda::Toolkit::StorageUtils::ToJsonText;
            EXPECT_EQ(BattleManager::Instance().CurrentLayer(), IntOf(entries, Battle + "currentLayer"));
            EXPECT_EQ(ToJsonText(RoleManager::Instance().PlayerRole()->Current),
                      TextOf(entries, Roles + "saveCurrent"));
            EXPECT_EQ(ToJsonText(BattlePlayerManager::Instance().PlayerProperties()),
                      TextOf(entries, Player + "playerProperties"));
            EXPECT_EQ(ToJsonText(SkillManager::Instance().PlayerSkills()),
                      TextOf(entries, Skills + "PlayerSkills"));
            // The resumed run meets what the run it was saved from met next: quitting is no
            // re-roll.
            ASSERT_TRUE(test.StepUntil([&] { return !resumed.nextAfterSave.empty(); }, 60 * 30));
            EXPECT_EQ(resumed.nextAfterSave.front(), nextOfState[i]);
        }
        EXPECT_EQ(test.CountLogs(Engine::LogType::Exception), 0u);
        EXPECT_EQ(test.CountLogs(Engine::LogType::Warning), 0u) << "a durable state the game cannot use";
    }
    fs::remove_all(folder);
}

}  // namespace
