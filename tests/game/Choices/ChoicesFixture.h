#pragma once
// A battle scene with the hero, the event manager and a stand-in battle window holding the two
// choice dialogs at the paths the real window uses; records the battle log lines.
#include <string>
#include <vector>

#include "Runtime/BattleLogic/Managers/BattleEventManager.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/BattleWindowPart/EventDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/SkillShopDialog.h"
#include "engine/core/Lifetime.h"
#include "game/Battle/BattleFixture.h"

namespace ChoicesTest {

// The battle window's switchboard as the tests see it: log lines, shown events, requests.
class LogLines {
  public:
    LogLines();
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    bool Has(const std::string& line) const;
    std::vector<std::string> Lines;
    // Every CommonUiShow by type, and the ids of the events shown.
    std::vector<Runtime::EventDefine::UIEventDefine::InBattleUI::BattleUIType> Shown;
    std::vector<int> EventIds;

  private:
    void OnShow(const Runtime::EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
    Engine::Lifetime lifetime;
};

class ChoicesFixture {
  public:
    // level: the run's nodes; startRun: send Init (the run walks its nodes) instead of only
    // creating the hero.
    explicit ChoicesFixture(const Runtime::Data::LevelData& level, bool startRun = false);

    void SetCopper(int copper);
    int Copper() const;
    // Clicks the CButton on the object at path below root, as a player would; false when there
    // is none or it does not take the click.
    static bool Click(Engine::SceneObject& root, const std::string& path);

    BattleTest::BattleFixture Battle;
    Engine::SceneObject* Window = nullptr;
    Runtime::WindowLogic::BattleWindowPart::EventDialog* Event = nullptr;
    Runtime::WindowLogic::BattleWindowPart::SkillShopDialog* Shop = nullptr;
    std::unique_ptr<LogLines> Log;
};

}  // namespace ChoicesTest
