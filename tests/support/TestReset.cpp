#include "support/TestReset.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"

void ResetProcessState() {
    Engine::Time::Reset();
    Engine::Application::Reset();
    Engine::TweenSystem::Instance().KillAll();
}
