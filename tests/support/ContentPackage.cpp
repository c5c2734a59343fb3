/*
 * Points the asset system at the content, bundles and atlases, then runs the game's package node
 * as a routine and steps the world until it reports completion. The roots are set before the asset
 * system is initialised, and GameManager gets its host before the routine starts.
 */
#include "support/ContentPackage.h"

#include <gtest/gtest.h>

#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/InitLogic/InitNode/InitializePackageNode.h"
#include "engine/assets/AssetSystem.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

RoutineHost& InitContentPackage(TestWorld& test, Engine::PlayMode mode) {
    Engine::AssetSystem::SetContentRoot(std::string(TEST_SOURCE_DIR) + "/content");
    Engine::AssetSystem::SetBundleRoot(std::string(TEST_BINARY_DIR) + "/bundles");
    Engine::AssetSystem::SetAtlasRoot(std::string(TEST_BINARY_DIR) + "/atlases");
    Engine::AssetSystem::Initialize();
    auto& host = test.World().CreateObject("RoutineHost").AddComponent<RoutineHost>();
    Runtime::GameLogic::Managers::GameManager::Instance().Behaviour = Engine::Ref<Engine::Behaviour>(&host);
    bool ready = false;
    Runtime::InitLogic::InitNode::InitializePackageNode node(mode, "DefaultPackage", "BuiltinBuildPipeline",
                                                             nullptr, [&] { ready = true; });
    host.StartRoutine(node.InitPackage());
    // Waits at most 10 frames. A failure is recorded without stopping the test, so the host
    // reference is returned either way.
    EXPECT_TRUE(test.StepUntil([&] { return ready; }, 10)) << "the content package initialises";
    return host;
}
