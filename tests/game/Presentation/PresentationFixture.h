#pragma once
// A headless world with the presentation content: the model and effect templates of content/
// (copied alone, so other areas' content cannot break these tests) and the packed pictures (the
// landscape sheets among them) in the default package, and the built-in resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "support/TestWorld.h"

class PresentationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(TEST_SOURCE_DIR) / "content";
        contentRoot = fs::path(TEST_BINARY_DIR) / "presentation_content" /
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(contentRoot);
        for (const char* folder : {"templates/models", "templates/effects"}) {
            fs::create_directories(contentRoot / folder);
            fs::copy(source / folder, contentRoot / folder, fs::copy_options::recursive);
        }
        Engine::AssetSystem::Destroy();
        Engine::AssetSystem::Initialize();
        auto package = Engine::AssetSystem::CreatePackage("DefaultPackage");
        Engine::EditorSimulateModeParameters parameters{contentRoot};
        parameters.AtlasRoot = fs::path(TEST_BINARY_DIR) / "atlases";
        auto init = package->InitializeAsync(parameters);
        init->WaitForCompletion();
        ASSERT_TRUE(init->Succeeded()) << init->Error();
        Engine::AssetSystem::SetDefaultPackage(package);
        Engine::Resources::SetRoot(fs::path(TEST_SOURCE_DIR) / "resources");
    }

    void TearDown() override {
        Engine::AssetSystem::Destroy();
        Engine::Resources::SetRoot("resources");
        std::filesystem::remove_all(contentRoot);
    }

    // The persistent background, as start-up instantiates it.
    Runtime::BackgroundLogic::BgManager& LoadBackground() {
        auto background = Engine::Resources::Load("BgCamera");
        EXPECT_NE(background, nullptr);
        background->Instantiate(nullptr);
        return Runtime::BackgroundLogic::BgManager::Instance();
    }

    // The battle scene's model holders: "GameCanvas" with "FallenPoint" (the bodies of the
    // dead, drawn first), "PlayerPoint" and "EnemyPoint".
    Engine::SceneObject& GameCanvas() {
        if (Engine::SceneObject* existing = test.World().FindObject("GameCanvas"))
            return *existing;
        Engine::SceneObject& canvas = test.World().CreateObject("GameCanvas");
        canvas.AddComponent<Engine::Canvas>();
        for (const char* point : {"FallenPoint", "PlayerPoint", "EnemyPoint"})
            canvas.CreateChild(point).GetTransform().SetIsRect(true);
        return canvas;
    }

    // A model template from the package under `parent`.
    Engine::SceneObject& LoadModel(const std::string& key, Engine::SceneObject& parent) {
        auto model = Engine::AssetSystem::DefaultPackage()->LoadAssetSync(key);
        auto objectTemplate = std::dynamic_pointer_cast<Engine::ObjectTemplate>(model);
        if (!objectTemplate)
            throw std::runtime_error("no model template " + key);
        return objectTemplate->Instantiate(&parent);
    }

    TestWorld test;
    std::filesystem::path contentRoot;
};
