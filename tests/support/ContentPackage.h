#pragma once
// The shipped content's package, initialised by the game's own start-up node, with a routine
// host that GameManager uses. For tests that load real assets.
#include "engine/assets/PlayMode.h"
#include "engine/scene/Behaviour.h"

class TestWorld;

class RoutineHost : public Engine::Behaviour {
  public:
    std::string_view ComponentTypeName() const override { return "RoutineHost"; }
};

// Returns the host; fails the calling test when the package does not initialise.
RoutineHost& InitContentPackage(TestWorld& test, Engine::PlayMode mode = Engine::PlayMode::EditorSimulate);
