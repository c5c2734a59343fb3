#pragma once
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/EventDefine/BattleEvent.h"

namespace Runtime::BattleLogic::Roles {

// The hero: one per battle scene, acts on the Player beat.
class PlayerRole : public Role {
  public:
    ENGINE_TYPE_NAME("Runtime.BattleLogic.Roles", "PlayerRole")

    explicit PlayerRole(Engine::SceneObject& sceneObject);

    // Every current value but Hp goes back to its origin value.
    void ResetProperty();
    void AddListeners();
    void PlayAction(const EventDefine::BattleEvent::BattleTurnEvent& m);
};

}  // namespace Runtime::BattleLogic::Roles
