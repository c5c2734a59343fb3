#pragma once
// A battle scene in the headless world: the shipped content as the asset package, the
// persistent managers loaded, the battle managers created in the battle scene's order and
// preloaded, and a recorder of the battle's messages with their game time.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/BuffManager.h"
#include "Runtime/BattleLogic/Managers/DelayActionManager.h"
#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/Lifetime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "support/TestWorld.h"

namespace BattleTest {

// One received message: what it was and when (scaled game seconds).
struct Beat {
    std::string What;
    double At = 0;
    int Value = 0;
};

// Subscribes before the battle managers, so it lists the messages in the order they were sent.
class Recorder {
  public:
    Recorder();
    const Engine::Lifetime& GetLifetime() const { return lifetime; }

    std::vector<Beat> Beats;
    // Stand-ins for the dialogs that do not exist in these tests.
    bool CloseEvents = true;
    bool CloseShop = true;
    std::function<void(const Beat&)> OnBeat;

    const Beat* Find(const std::string& what, std::size_t from = 0) const;
    std::size_t IndexOf(const std::string& what, std::size_t from = 0) const;
    std::vector<std::string> Names() const;

  private:
    void Add(std::string what, int value = 0);
    void OnTurn(const Runtime::EventDefine::BattleEvent::BattleTurnEvent& m);
    void OnOut(const Runtime::EventDefine::BattleEvent::BattleOutEvent& m);
    void OnDead(const Runtime::EventDefine::BattleEvent::BattleInEvent::RoleDead& m);
    void OnTurnAmount(const Runtime::EventDefine::UIEventDefine::InBattleUI::UpdateTurnAmount& m);
    void OnSummary(const Runtime::EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow& m);
    Engine::Lifetime lifetime;
};

// The battle log's lines as the log window receives them, from its creation on.
class LogLines {
  public:
    LogLines();
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    std::vector<std::string> Lines;

  private:
    void On(const Runtime::EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
    Engine::Lifetime lifetime;
};

class BattleFixture {
  public:
    explicit BattleFixture(unsigned seed = 7);

    // The level of the run; BattleManager copies it when it is created.
    void CreateScene(const Runtime::Data::LevelData& level);
    // A level of the given fight (Enemy) and event (Event) nodes, each with one id.
    static Runtime::Data::LevelData MakeLevel(
        int id, const std::vector<std::pair<Runtime::Data::LevelNodeType, int>>& nodes,
        int difficultyProperty = 100, int difficultySkill = 0);
    // An enemy config with the given base values and no growth.
    static Runtime::Data::EnemyConfig MakeEnemy(int id, int hp, int atk);

    void RunRoutine(Engine::Routine routine, int maxFrames = 600);
    void StartRun();
    // Steps until the run has sent Win or Defeat.
    bool PlayToEnd(int maxFrames = 60 * 60 * 30);
    double Now() const;
    std::string LogText() const;

    Runtime::BattleLogic::Roles::PlayerRole& Hero();
    Runtime::BattleLogic::Roles::EnemyRole& Enemy();

    TestWorld World;
    Engine::Behaviour* Host = nullptr;
    std::unique_ptr<Recorder> Record;
};

}  // namespace BattleTest
