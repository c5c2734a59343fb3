#pragma once
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/routine/Routine.h"

namespace Runtime::BattleLogic::Roles {

// The enemy of one fight, built by the role manager before it; acts on the Enemy beat.
class EnemyRole : public Role {
  public:
    ENGINE_TYPE_NAME("Runtime.BattleLogic.Roles", "EnemyRole")

    explicit EnemyRole(Engine::SceneObject& sceneObject);

    void PlayAction(const EventDefine::BattleEvent::BattleTurnEvent& m);
    // Brings the new enemy onto the field: to its home in 1 s, running, then idle.
    Engine::Routine RunIn();

    static constexpr float RunInSeconds = 1.0f;
    // A new enemy starts this far (canvas units) behind its home, beyond the right edge.
    static constexpr float RunInDistance = 700.0f;
};

}  // namespace Runtime::BattleLogic::Roles
