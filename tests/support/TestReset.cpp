/*
 * Returns global state to a fixed starting point by calling each subsystem's own reset in turn.
 * TestWorld runs it before its world is built and again after that world is destroyed, so no scene
 * object of that world is alive during either call. State that is process-wide but not reset here
 * carries over into the next test.
 */
#include "support/TestReset.h"

#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/GameLogic/ThirdInterface/IUserInterface.h"
#include "Runtime/Utils/PendingNotice.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AccountLibrary.h"
#include "engine/platform/AdLibrary.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "toolkit/SingletonUtils/SingletonRegistry.h"
#include "toolkit/StorageUtils/IStorage.h"

void ResetProcessState() {
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::Application::Reset();
    Engine::TweenSystem::Instance().KillAll();
    Quenda::Toolkit::SingletonUtils::SingletonRegistry::DisposeAll();
    // The current services are held globally, so both are cleared; a test that needs one installs
    // its own.
    Runtime::GameLogic::ThirdInterface::IUserInterface::SetCurrent(nullptr);
    Runtime::GameLogic::ThirdInterface::IAdInterface::SetCurrent(nullptr);
    Engine::AccountLibrary::Reset();
    Engine::AdLibrary::Reset();
    // Back to default settings, which undoes a changed inventory or SpaceId.
    Engine::PlatformSettings::SetCurrent({});
    Runtime::Utils::PendingNotice::Reset();
    Engine::AssetSystem::Destroy();
    // Tests never touch the player's real data folder, and see the source tree's resources.
    Engine::Prefs::OpenInMemory();
    Quenda::Toolkit::StorageUtils::IStorage::ResetCurrent();
    Engine::Resources::SetRoot(std::string(TEST_SOURCE_DIR) + "/resources");
}
