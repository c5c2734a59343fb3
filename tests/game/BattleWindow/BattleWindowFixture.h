#pragma once
// The battle window in a battle-scene world: the shipped "UIBattle" template instantiated at the
// scene's root over the real managers, driven the way a player does it, by clicking buttons
// and reading texts at their paths.
#include <string>

#include "Runtime/WindowLogic/UIBattleWindow.h"
#include "engine/scene/SceneObject.h"
#include "game/Battle/BattleFixture.h"

namespace BattleWindowTest {

class BattleWindowFixture {
  public:
    explicit BattleWindowFixture(unsigned seed = 7);

    // Builds the battle scene with a level and shows the window.
    void Open(const Runtime::Data::LevelData& level);
    // Builds a one-fight level against a test enemy and starts the run.
    void StartFight(int enemyHp, int enemyAtk);

    Engine::SceneObject& At(const std::string& path) const;
    // Clicks the button at the path; fails the test when there is none or it ignores the click.
    void Click(const std::string& path) const;
    // The first text at or below the path.
    std::string TextAt(const std::string& path) const;
    bool Shown(const std::string& path) const;

    BattleTest::BattleFixture Battle;
    Engine::SceneObject* Window = nullptr;
    Runtime::WindowLogic::UIBattleWindow* Ui = nullptr;

    static constexpr int TestEnemy = 900;
};

}  // namespace BattleWindowTest
