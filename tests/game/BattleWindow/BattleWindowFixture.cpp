/*
 * Drives a battle window inside a running battle world, so that tests act on it by object path.
 * Open has to come first because it fills Window and Ui; StartFight calls it itself, then adds the
 * enemy's data before starting the run that will need it. Click, TextAt and Shown resolve their
 * path through At, so a mistyped path raises an error instead of passing as hidden or empty.
 */
#include "game/BattleWindow/BattleWindowFixture.h"

#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/MessageManager.h"
#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace BattleWindowTest {

using namespace Runtime::BattleLogic::Managers;

BattleWindowFixture::BattleWindowFixture(unsigned seed) : Battle(seed) {}

void BattleWindowFixture::Open(const Runtime::Data::LevelData& level) {
    Battle.CreateScene(level);
    RecordingManager::Instance();
    MessageManager::Instance();
    auto window = Runtime::Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("UIBattle");
    ASSERT_TRUE(window) << "the window template ships with the content";
    Window = &window->Instantiate(nullptr);
    Ui = Window->GetComponent<Runtime::WindowLogic::UIBattleWindow>();
    ASSERT_NE(Ui, nullptr) << "the template carries the window component";
    Battle.World.Step();
}

void BattleWindowFixture::StartFight(int enemyHp, int enemyAtk) {
    Open(BattleTest::BattleFixture::MakeLevel(0, {{Runtime::Data::LevelNodeType::Enemy, TestEnemy}}));
    RoleManager::Instance().AddEnemyData(BattleTest::BattleFixture::MakeEnemy(TestEnemy, enemyHp, enemyAtk));
    Battle.StartRun();
    // With the hero's critical rate at 0, no critical strike shortens the fight or changes the
    // damage from one seed to another.
    Runtime::Extensions::RoleExtensions::SetOriginProperty(
        Battle.Hero(), Runtime::Data::RolePropertyEnum::CriticalStrikeRate, 0);
}

Engine::SceneObject& BattleWindowFixture::At(const std::string& path) const {
    // Before Open there is no window, and that case ends in the same error as an unknown path.
    Engine::SceneObject* object = Window ? Window->Find(path) : nullptr;
    if (!object)
        throw Engine::NullReferenceError("no object at " + path);
    return *object;
}

void BattleWindowFixture::Click(const std::string& path) const {
    auto* button = At(path).GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr) << path << " is no button";
    EXPECT_TRUE(button->Click()) << path << " ignored the click";
}

std::string BattleWindowFixture::TextAt(const std::string& path) const {
    // The argument true takes in inactive objects, so the text of a hidden panel can be read too.
    auto* text = At(path).GetComponentInChildren<Engine::Text>(true);
    return text ? text->GetText() : "";
}

bool BattleWindowFixture::Shown(const std::string& path) const {
    return At(path).ActiveInHierarchy();
}

}  // namespace BattleWindowTest
