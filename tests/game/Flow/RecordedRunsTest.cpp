// Whole runs of the buying bot, headless, give the same battle log, line for line and frame for
// frame, as the figures recorded in RecordedRuns.txt: work on speed (what is updated, posed or
// drawn) must change nothing a player or the simulator could see. The log is the same whether
// or not a window would draw the world.
//
// A change of the rules or content changes the logs on purpose; write the file anew with
//   WRITE_BATTLE_LOGS=1 build/tests/game_tests --gtest_filter='RecordedRunsTest.*'
// and say in the commit why the logs moved.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace {

using Runtime::EventDefine::UIEventDefine;

const std::string Recorded = std::string(TEST_SOURCE_DIR) + "/tests/game/Flow/RecordedRuns.txt";

struct LoggedRun {
    int profession, level;
    unsigned seed;
    bool operator<(const LoggedRun& o) const {
        return std::tie(profession, level, seed) < std::tie(o.profession, o.level, o.seed);
    }
};

// Every line of the battle log with the frame it was written in, folded into one FNV-1a value.
class LogDigest {
  public:
    LogDigest() {
        Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(
            *this, &LogDigest::OnUi);
    }
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    std::string Text() const {
        std::ostringstream out;
        out << lines << ' ' << std::hex << value;
        return out.str();
    }

  private:
    void OnUi(const UIEventDefine::InBattleUI::CommonUiShow& m) {
        if (m.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::SendMessageInfo)
            return;
        const auto* text = std::any_cast<std::string>(&m.Ob);
        Add(std::to_string(Engine::Time::FrameCount()) + '\t' + (text ? *text : std::string()) + '\n');
        ++lines;
    }
    void Add(const std::string& bytes) {
        for (unsigned char c : bytes) value = (value ^ c) * 0x100000001b3ull;
    }
    std::uint64_t value = 0xcbf29ce484222325ull;
    int lines = 0;
    Engine::Lifetime lifetime;
};

std::string PlayAndDigest(const LoggedRun& run, bool drawn) {
    TestWorld test(run.seed);
    Engine::Application::SetDrawn(drawn);
    Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
    Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
    Quenda::Toolkit::StorageUtils::StorageExtensions::SaveInt(
        &Runtime::GameLogic::Managers::LevelManager::Instance(), "userMaxLevelId", 3, false);
    LogDigest digest;
    auto scene = Engine::Resources::LoadScene("Boot");
    if (!scene)
        return "no first scene";
    scene->Load();
    auto& bot = test.World().CreateObject("AutoPlayer").AddComponent<Runtime::AutoPlay::AutoPlayer>();
    bot.SetSettings({1, run.level, run.profession, Runtime::AutoPlay::PlayerPolicy::Style::Casual, run.seed});
    if (!test.StepUntil([] { return Engine::Application::QuitRequested(); }, 60 * 60 * 60))
        return "the run did not end";
    return digest.Text();
}

std::vector<LoggedRun> Runs() {
    std::vector<LoggedRun> runs;
    for (int profession = 1; profession <= 3; ++profession)
        for (int level = 0; level <= 3; ++level)
            for (unsigned seed : {1u, 2u, 3u, 4u}) runs.push_back({profession, level, seed});
    return runs;
}

std::map<LoggedRun, std::string> ReadRecorded() {
    std::map<LoggedRun, std::string> recorded;
    std::ifstream in(Recorded);
    std::string header;
    std::getline(in, header);
    LoggedRun run{};
    std::string lines, value;
    while (in >> run.profession >> run.level >> run.seed >> lines >> value) recorded[run] = lines + ' ' + value;
    return recorded;
}

TEST(RecordedRunsTest, EverySeedLogsAsRecorded) {
    if (std::getenv("WRITE_BATTLE_LOGS")) {
        std::ofstream out(Recorded);
        out << "# profession level seed lines digest (tests/game/Flow/RecordedRunsTest.cpp)\n";
        for (const LoggedRun& run : Runs())
            out << run.profession << ' ' << run.level << ' ' << run.seed << ' ' << PlayAndDigest(run, false)
                << '\n';
        GTEST_SKIP() << "wrote " << Recorded;
    }
    const auto recorded = ReadRecorded();
    ASSERT_EQ(recorded.size(), Runs().size()) << Recorded << " lacks runs";
    for (const LoggedRun& run : Runs()) {
        SCOPED_TRACE("profession " + std::to_string(run.profession) + ", level " + std::to_string(run.level) +
                     ", seed " + std::to_string(run.seed));
        EXPECT_EQ(PlayAndDigest(run, false), recorded.at(run)) << "headless";
    }
    // Drawn or not, the same: no rule reads what only shows.
    for (const LoggedRun& run : {Runs().front(), Runs().back()})
        EXPECT_EQ(PlayAndDigest(run, true), recorded.at(run)) << "drawn, profession " << run.profession;
}

}  // namespace
