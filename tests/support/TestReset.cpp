#include "support/TestReset.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "toolkit/SingletonUtils/SingletonRegistry.h"
#include "toolkit/StorageUtils/IStorage.h"

void ResetProcessState() {
    Engine::Time::Reset();
    Engine::Application::Reset();
    Engine::TweenSystem::Instance().KillAll();
    Quenda::Toolkit::SingletonUtils::SingletonRegistry::DisposeAll();
    // Tests never touch the player's real data folder.
    Engine::Prefs::OpenInMemory();
    Quenda::Toolkit::StorageUtils::IStorage::ResetCurrent();
}
