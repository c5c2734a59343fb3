/*
 * Builds a small game world in which battles run frame by frame, and records the events they send.
 * The constructor sets up the routine host, resources and content package, then waits for levels
 * and user data. CreateScene sets the level, adds the scene points and the recorder, and preloads
 * the managers; after that StartRun sends the opening event and PlayToEnd steps until a win or
 * defeat is recorded. The recorder also answers some events as a closing dialog would, so a run
 * goes on without a player. Waits are limited to a number of frames, so a stuck load cannot hang a
 * test.
 */
#include "game/Battle/BattleFixture.h"

#include <gtest/gtest.h>

#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/GameLogic/SceneBattle.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace BattleTest {

using namespace Runtime::BattleLogic::Managers;
using Quenda::Toolkit::EventUtils::TypeEventSystem;
using Runtime::EventDefine::BattleEvent;
using Runtime::EventDefine::UIEventDefine;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;
using BattleOutEnum = BattleEvent::BattleOutEvent::BattleOutEnum;

namespace {
// Adds nothing to its base. It gives the fixture a component on which to start coroutines.
class RoutineHost : public Engine::Behaviour {};
}  // namespace

LogLines::LogLines() {
    TypeEventSystem::Instance().Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &LogLines::On);
}

void LogLines::On(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    // The pointer form of any_cast gives null for another type instead of throwing, so messages
    // whose payload is not a std::string are passed over.
    if (const auto* line = std::any_cast<std::string>(&m.Ob))
        Lines.push_back(*line);
}

Recorder::Recorder() {
    auto& bus = TypeEventSystem::Instance();
    bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &Recorder::OnTurn);
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &Recorder::OnOut);
    bus.Subscribe<BattleEvent::BattleInEvent::RoleDead>(*this, &Recorder::OnDead);
    bus.Subscribe<UIEventDefine::InBattleUI::UpdateTurnAmount>(*this, &Recorder::OnTurnAmount);
    bus.Subscribe<UIEventDefine::InBattleUI::SummaryDialogShow>(*this, &Recorder::OnSummary);
}

void Recorder::Add(std::string what, int value) {
    // The beat is stored before OnBeat runs, so a callback that searches the record already finds
    // it.
    Beats.push_back({std::move(what), Engine::Time::TimeSinceStart(), value});
    if (OnBeat)
        OnBeat(Beats.back());
}

void Recorder::OnTurn(const BattleEvent::BattleTurnEvent& m) {
    Add(std::string("Turn.") + Engine::EnumToString(m.TurnType));
}

void Recorder::OnOut(const BattleEvent::BattleOutEvent& m) {
    // The payload is optional: an int, such as a coin reward, is recorded as the value, and
    // anything else counts as 0.
    const int* coin = std::any_cast<int>(&m.Ob);
    Add(std::string("Out.") + Engine::EnumToString(m.BattleOutType), coin ? *coin : 0);
    // The event's own beat is added above before these answers go out, so beats they cause come
    // after it in the record.
    if (m.BattleOutType == BattleOutEnum::ShowEvent && CloseEvents) {
        // What the event dialog does when it closes.
        BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::LayerAdd);
        BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Next);
    }
    // Once the battle is won the shop gets no answer from here, so the recorder does not push a
    // finished run onward.
    if (m.BattleOutType == BattleOutEnum::ShowSkill && CloseShop && !BattleManager::Instance().IsWin()) {
        // What the skill shop does when it closes.
        BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Save);
        // Save goes out at once, but Next waits in the delay manager. The lambda captures nothing,
        // so it does not depend on this recorder.
        DelayActionManager::Instance().DelayWork(
            7000, [] { BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Next); });
    }
}

void Recorder::OnDead(const BattleEvent::BattleInEvent::RoleDead& m) {
    // A role that is not an EnemyRole is recorded as the hero.
    Add(m.Role.As<Runtime::BattleLogic::Roles::EnemyRole>() ? "Dead.Enemy" : "Dead.Hero");
}

void Recorder::OnTurnAmount(const UIEventDefine::InBattleUI::UpdateTurnAmount& m) {
    Add("TurnAmount", m.Amount);
}

void Recorder::OnSummary(const UIEventDefine::InBattleUI::SummaryDialogShow& m) {
    Add(m.SummaryType == UIEventDefine::InBattleUI::SummaryDialogShow::SummaryTypeEnum::Win
            ? "Summary.Win"
            : "Summary.Defeat",
        m.CoinReward);
}

const Beat* Recorder::Find(const std::string& what, std::size_t from) const {
    // IndexOf reports a miss as the size of the record, which becomes null here. The same happens
    // when from lies past the end.
    std::size_t i = IndexOf(what, from);
    return i < Beats.size() ? &Beats[i] : nullptr;
}

std::size_t Recorder::IndexOf(const std::string& what, std::size_t from) const {
    for (std::size_t i = from; i < Beats.size(); ++i)
        if (Beats[i].What == what)
            return i;
    return Beats.size();
}

std::vector<std::string> Recorder::Names() const {
    std::vector<std::string> names;
    for (auto& b : Beats) names.push_back(b.What);
    return names;
}

BattleFixture::BattleFixture(unsigned seed) : World(seed) {
    auto& hostObject = World.World().CreateObject("Boot");
    // Routines started on this host must keep running across scene loads, so its object is kept
    // out of the clean-up.
    World.World().DontDestroyOnLoad(hostObject);
    Host = &hostObject.AddComponent<RoutineHost>();
    // The manager is a shared instance, so each fixture has to put its own host there before
    // anything starts routines through it.
    Runtime::GameLogic::Managers::GameManager::Instance().Behaviour = Host;

    // The persistent background, as start-up instantiates it.
    Engine::Resources::SetRoot(TEST_SOURCE_DIR "/resources");
    if (auto background = Engine::Resources::Load("BgCamera"))
        background->Instantiate(nullptr);

    Engine::AssetSystem::Initialize();
    auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
    // The packed pictures too: the battle loads the buff icons' sheet.
    Engine::EditorSimulateModeParameters parameters{TEST_SOURCE_DIR "/content"};
    parameters.AtlasRoot = TEST_BINARY_DIR "/atlases";
    auto init = package->InitializeAsync(parameters);
    // The package becomes the default only after this wait, because the loads that follow rely on
    // its content.
    World.StepUntil([&] { return init->IsDone(); }, 600);
    Engine::AssetSystem::SetDefaultPackage(package);

    // The two loads run side by side and each reports through its own flag. The user manager's
    // Init returns a routine, which does nothing until the host runs it.
    bool levels = false, user = false;
    Runtime::GameLogic::Managers::LevelManager::Instance().Init([&] { levels = true; });
    Host->StartRoutine(Runtime::GameLogic::Managers::UserManager::Instance().Init([&] { user = true; }));
    World.StepUntil([&] { return levels && user; }, 600);
    EXPECT_TRUE(levels && user) << "levels and professions load from the shipped content";
}

void BattleFixture::CreateScene(const Runtime::Data::LevelData& level) {
    // The level is set before the managers are created and preloaded, so they can read it from the
    // start.
    Runtime::GameLogic::Managers::LevelManager::Instance().SetCurrentData(level);
    auto& world = World.World();
    auto& canvas = world.CreateObject("GameCanvas");
    canvas.CreateChild("FallenPoint");
    canvas.CreateChild("PlayerPoint");
    canvas.CreateChild("EnemyPoint").GetTransform().SetLocalPosition({3, 0, 0});

    // Created ahead of the managers, so it also hears what they send while being set up.
    Record = std::make_unique<Recorder>();

    Runtime::GameLogic::SceneBattle::CreateManagers();
    // What the battle scene does at a run's end, after every manager has heard of it.
    TypeEventSystem::Instance().Subscribe<BattleEvent::BattleOutEvent>(*Record, 1, [](const auto& m) {
        if (m.BattleOutType != BattleOutEnum::Win && m.BattleOutType != BattleOutEnum::Defeat)
            return;
        // An end without an int payload finishes the run with a reward of 0.
        const int* reward = std::any_cast<int>(&m.Ob);
        Runtime::GameLogic::Managers::BattleSaveManager::Instance().FinishRun(
            m.BattleOutType == BattleOutEnum::Win, reward ? *reward : 0);
    });
    bool loaded = false;
    // The flag is a parameter, not a capture. The lambda object is gone once this statement ends,
    // while the coroutine keeps its parameters, and loaded itself lives through the wait below.
    Host->StartRoutine([](bool& done) -> Engine::Routine {
        auto preload = Runtime::GameLogic::SceneBattle::PreLoad();
        co_await std::move(preload);
        done = true;
    }(loaded));
    World.StepUntil([&] { return loaded; }, 600);
    EXPECT_TRUE(loaded) << "the battle managers preload; log:\n" << LogText();
}

Runtime::Data::LevelData BattleFixture::MakeLevel(
    int id, const std::vector<std::pair<Runtime::Data::LevelNodeType, int>>& nodes, int difficultyProperty,
    int difficultySkill) {
    Runtime::Data::LevelData level;
    level.id = id;
    level.difficultyCorrectionProperty = difficultyProperty;
    level.difficultyCorrectionSkill = difficultySkill;
    // Each node gets a list holding a single id, so a node of a made level has one possible
    // target.
    for (auto& [type, nodeId] : nodes) level.levelNodes.push_back({type, {nodeId}});
    return level;
}

Runtime::Data::EnemyConfig BattleFixture::MakeEnemy(int id, int hp, int atk) {
    Runtime::Data::EnemyConfig config;
    config.id = id;
    config.enemyName = "test";
    config.info = "test enemy";
    config.propertyConfigs.push_back({{Runtime::Data::RolePropertyEnum::Hp, hp}, {}});
    config.propertyConfigs.push_back({{Runtime::Data::RolePropertyEnum::Atk, atk}, {}});
    return config;
}

void BattleFixture::RunRoutine(Engine::Routine routine, int maxFrames) {
    bool done = false;
    // The routine is moved into the wrapper's parameter, so the coroutine owns it until it
    // finishes. Only then is the flag set that ends the wait.
    Host->StartRoutine([](Engine::Routine inner, bool& flag) -> Engine::Routine {
        co_await std::move(inner);
        flag = true;
    }(std::move(routine), done));
    World.StepUntil([&] { return done; }, maxFrames);
    EXPECT_TRUE(done);
}

void BattleFixture::StartRun() {
    // The managers have to be listening already, so CreateScene must come first.
    BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Init);
}

bool BattleFixture::PlayToEnd(int maxFrames) {
    // Searches from the first beat, so an end already on record stops it at once. Running out of
    // frames is left to the caller to judge by the result.
    return World.StepUntil(
        [&] { return Record->Find("Out.Win") != nullptr || Record->Find("Out.Defeat") != nullptr; },
        maxFrames);
}

std::string BattleFixture::LogText() const {
    std::string text;
    for (auto& line : World.Logs()) text += line.text + "\n";
    return text;
}

double BattleFixture::Now() const {
    return Engine::Time::TimeSinceStart();
}

Runtime::BattleLogic::Roles::PlayerRole& BattleFixture::Hero() {
    // Asks the role manager on each call and dereferences the result, so the role must already
    // exist. The same goes for Enemy.
    return *RoleManager::Instance().PlayerRole();
}

Runtime::BattleLogic::Roles::EnemyRole& BattleFixture::Enemy() {
    return *RoleManager::Instance().Enemy();
}

}  // namespace BattleTest
