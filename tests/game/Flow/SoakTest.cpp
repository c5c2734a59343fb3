// The buying bot plays many whole runs through the real windows, over every profession and level,
// and every run keeps the rules of a run: it ends once, with a victory or a defeat and one
// reward; each won fight moves the layer by one, with the hero alive; the layer never passes the
// level's last node; nothing is logged as an error; the bot never stalls.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace {

using Runtime::EventDefine::BattleEvent;
using Runtime::EventDefine::SceneEventDefine;
using Runtime::EventDefine::UIEventDefine;
using Out = BattleEvent::BattleOutEvent::BattleOutEnum;
using Turn = BattleEvent::BattleTurnEvent::TurnTypeEnum;

// Plays a batch of bot runs for one profession and level at a time and judges them from outside,
// through the event bus. The watcher subscribes before the first scene loads; its handlers keep
// counters for the current run and turn a broken rule into a line of text. A change to the battle
// scene opens a run, and the change back to the home scene closes and judges it. The test steps
// the world until the bot asks to quit, then holds the bot's count of runs against the watcher's
// and reports the collected lines as failures.
constexpr int RunsPerCase = 25;

// Checks the rules of a run as its messages arrive; a broken rule is recorded with the run.
class RunWatcher {
  public:
    RunWatcher() {
        auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
        bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &RunWatcher::OnOut);
        bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &RunWatcher::OnTurn);
        bus.Subscribe<UIEventDefine::InBattleUI::SummaryDialogShow>(*this, &RunWatcher::OnSummary);
        bus.Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &RunWatcher::OnUi);
        bus.Subscribe<SceneEventDefine::ChangeToBattleScene>(*this, &RunWatcher::OnBattle);
        bus.Subscribe<SceneEventDefine::ChangeToHomeScene>(*this, &RunWatcher::OnHome);
    }
    const Engine::Lifetime& GetLifetime() const { return lifetime; }

    // Breaches are collected, not asserted on the spot, so one bad run does not hide those after
    // it; the test turns each line into a failure once the batch is over.
    std::vector<std::string> Broken;
    int Runs = 0, Wins = 0;

  private:
    // Runs counts the runs already closed, so a breach in the middle of the first run is labelled
    // run 0, while one found as that run closes is labelled run 1: OnHome counts before it judges.
    void Fail(const std::string& what) {
        std::ostringstream line;
        line << "run " << Runs << ": " << what;
        Broken.push_back(line.str());
    }
    // Clears what belongs to a single run; Runs, Wins and Broken go on across the batch. A layer
    // of -1 means none is known until the Init message brings one.
    void OnBattle(const SceneEventDefine::ChangeToBattleScene&) {
        inRun = true;
        ends = summaries = 0;
        fightWins = layerAddsInNode = 0;
        layer = -1;
    }
    void OnHome(const SceneEventDefine::ChangeToHomeScene&) {
        // A home scene with no battle before it, such as the one before the first run, closes
        // nothing and must not be counted.
        if (!inRun)
            return;
        inRun = false;
        ++Runs;
        // Victories and defeats share this counter, so a run that is won and then also lost fails
        // with 2, and one that goes home without either fails with 0.
        if (ends != 1)
            Fail("ended " + std::to_string(ends) + " times");
        if (summaries != 1)
            Fail(std::to_string(summaries) + " summaries (rewards)");
    }
    void OnTurn(const BattleEvent::BattleTurnEvent& m) {
        // A fight opens with EnterRequest. Its first Win brings the counter to 1; another Win with
        // no EnterRequest between them brings it to 2 and fails.
        if (m.TurnType == Turn::EnterRequest) {
            fightWins = 0;
        } else if (m.TurnType == Turn::Win) {
            if (++fightWins > 1)
                Fail("a fight won twice");
        }
    }
    void OnOut(const BattleEvent::BattleOutEvent& m) {
        auto& battle = Runtime::BattleLogic::Managers::BattleManager::Instance();
        const int nodes = static_cast<int>(battle.LevelData().levelNodes.size());
        switch (m.BattleOutType) {
            case Out::Init:
                layer = battle.CurrentLayer();
                break;
            // Either message begins a node's content and so allows one more layer step.
            case Out::UpdateRole:
            case Out::ShowEvent:
                layerAddsInNode = 0;
                break;
            case Out::LayerAdd:
                // Sent before the battle manager counts it: the layer is still the node's.
                if (battle.CurrentLayer() != layer)
                    Fail("the layer moved from " + std::to_string(layer) + " to " +
                         std::to_string(battle.CurrentLayer()) + " on its own");
                // The value expected at the next LayerAdd: sent at layer 3, this stores 4, and the
                // battle manager must report 4 by then.
                layer = battle.CurrentLayer() + 1;
                // Reaching the node count itself is legal, as it means the last node is done: with
                // 9 nodes the step from 8 to 9 passes and one to 10 fails.
                if (layer > nodes)
                    Fail("layer " + std::to_string(layer) + " past the last of " + std::to_string(nodes));
                if (++layerAddsInNode > 1)
                    Fail("one node moved the layer twice");
                // After a won fight: whatever was still working when it ended hurt no one.
                if (auto hero = Runtime::BattleLogic::Managers::RoleManager::Instance().PlayerRole();
                    hero && Runtime::Extensions::RoleExtensions::IsDead(*hero))
                    Fail("the hero moved on from layer " + std::to_string(layer - 1) + " at 0 hit points");
                break;
            case Out::Win:
                ++ends, ++Wins;
                // Unlike LayerAdd, victory is announced once the last step is counted, so the
                // manager's layer must already equal the node count.
                if (battle.CurrentLayer() != nodes)
                    Fail("won at layer " + std::to_string(battle.CurrentLayer()) + " of " +
                         std::to_string(nodes));
                break;
            case Out::Defeat:
                // A defeat may come at any layer, so the layer is not checked.
                ++ends;
                break;
            default:
                break;
        }
    }
    void OnSummary(const UIEventDefine::InBattleUI::SummaryDialogShow&) { ++summaries; }
    // Closing a shop after the last fight would save the finished run and end it again.
    void OnUi(const UIEventDefine::InBattleUI::CommonUiShow& m) {
        auto& battle = Runtime::BattleLogic::Managers::BattleManager::Instance();
        if (m.BattleUIType == UIEventDefine::InBattleUI::BattleUIType::SkillShop && battle.IsWin())
            Fail("the shop opened after the level's last fight");
    }

    bool inRun = false;
    int ends = 0, summaries = 0, fightWins = 0, layerAddsInNode = 0, layer = -1;
    Engine::Lifetime lifetime;
};

struct SoakCase {
    int profession, level;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoakCase; failures then name the case in words instead of raw bytes.
void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << "profession " << c.profession << ", level " << c.level;
}

class SoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(SoakTest, EveryRunEndsOnceWithOneRewardAndTheLayerMovesByOnePerWonFight) {
    const SoakCase c = GetParam();
    // Distinct for each case while levels stay below 100: profession 2 at level 3 gives 203. The
    // world and the bot share it.
    const unsigned seed = static_cast<unsigned>(100 * c.profession + c.level);
    TestWorld test(seed);
    Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
    Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
    // Every level open from the start, as for a player who has won the ones before.
    Quenda::Toolkit::StorageUtils::StorageExtensions::SaveInt(
        &Runtime::GameLogic::Managers::LevelManager::Instance(), "userMaxLevelId", 3, false);
    // Must exist before the scene loads, or the first messages would go by unseen.
    RunWatcher watcher;
    auto scene = Engine::Resources::LoadScene("Boot");
    ASSERT_NE(scene, nullptr);
    scene->Load();
    auto& bot = test.World().CreateObject("AutoPlayer").AddComponent<Runtime::AutoPlay::AutoPlayer>();
    bot.SetSettings(
        {RunsPerCase, c.level, c.profession, Runtime::AutoPlay::PlayerPolicy::Style::Casual, seed});
    // The scenes change many times during the batch. This reference is tested before it is
    // followed, where a plain one would dangle if the bot's object had been destroyed.
    Engine::Ref<Runtime::AutoPlay::AutoPlayer> alive(&bot);

    // The limit is ten times the one RecordedRunsTest gives to a single run; running into it makes
    // StepUntil return false and fails the test.
    ASSERT_TRUE(test.StepUntil([&] { return Engine::Application::QuitRequested(); }, 60 * 60 * 60 * 10));
    ASSERT_TRUE(alive);
    EXPECT_FALSE(alive->Stalled());
    // Two independent counts: the bot's own, and the watcher's, taken from the scene messages.
    EXPECT_EQ(alive->RunsFinished(), RunsPerCase);
    EXPECT_EQ(watcher.Runs, RunsPerCase);
    EXPECT_EQ(Runtime::GameLogic::Managers::LevelManager::Instance().CurrentData().id, c.level)
        << "the bot played the level asked for";
    for (auto& broken : watcher.Broken) ADD_FAILURE() << broken;
    for (auto& line : test.Logs())
        if (line.type == Engine::LogType::Exception || line.type == Engine::LogType::Error)
            ADD_FAILURE() << line.text;
    // Goes into the test report without being judged: the bot may lose any number of runs.
    RecordProperty("wins", watcher.Wins);
}

// Three professions by four levels make 12 cases, so 300 runs at 25 each.
std::vector<SoakCase> AllCases() {
    std::vector<SoakCase> cases;
    for (int profession = 1; profession <= 3; ++profession)
        for (int level = 0; level <= 3; ++level) cases.push_back({profession, level});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ProfessionsAndLevels, SoakTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                             // Test names must be unique and free of spaces; this yields names
                             // such as Profession2Level3, which a filter can pick out.
                             return "Profession" + std::to_string(info.param.profession) + "Level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
