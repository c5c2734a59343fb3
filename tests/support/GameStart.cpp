/*
 * Starts the game from its Boot scene and tells tests how far it has got. StartGame only loads the
 * scene, so the caller steps the world and polls AtHome or InBattle; SignIn has to come before
 * start-up reads the stored account.
 */
#include "support/GameStart.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/GameLogic/SceneBattle.h"
#include "Runtime/GameLogic/SceneHome.h"
#include "engine/assets/AssetSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

void StartGame(TestWorld&) {
    Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
    Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
    auto scene = Engine::Resources::LoadScene("Boot");
    // This assertion returns from the function only, so the calling test carries on after a
    // failure.
    ASSERT_NE(scene, nullptr);
    scene->Load();
}

void SignIn() {
    Engine::Prefs::SetString("Engine.AccountLibraryAccountName", "tester");
}

bool AtHome() {
    auto* home = Engine::World::Current().FindObjectOfType<Runtime::GameLogic::SceneHome>();
    return home && home->Window();
}

bool InBattle() {
    auto* battle = Engine::World::Current().FindObjectOfType<Runtime::GameLogic::SceneBattle>();
    return battle && battle->Ready();
}
