#pragma once
#include <functional>
#include <string>

#include "Runtime/EventDefine/SceneEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "toolkit/SingletonUtils/Singleton.h"

namespace Runtime::GameLogic::Managers {

// Switches between the home and battle scenes and hosts every frame routine of the game on the
// persistent Boot component, so routines survive scene changes.
class GameManager : public Quenda::Toolkit::SingletonUtils::Singleton<GameManager> {
  public:
    ENGINE_TYPE_NAME("Runtime.GameLogic.Managers", "GameManager")

    // The component frame routines run on; Boot sets it to itself.
    Engine::Ref<Engine::Behaviour> Behaviour;

    Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    void Quit();
    // Loads a scene of the asset package, replacing the loaded one, behind the background.
    Engine::Routine LoadScene(std::string sceneName, std::function<void()> action);

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    GameManager();
    void OnHome(const EventDefine::SceneEventDefine::ChangeToHomeScene& message);
    void OnBattle(const EventDefine::SceneEventDefine::ChangeToBattleScene& message);
};

}  // namespace Runtime::GameLogic::Managers
