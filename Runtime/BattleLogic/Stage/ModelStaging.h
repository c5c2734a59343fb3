#pragma once
#include "Runtime/BattleLogic/Stage/StageLayout.h"

namespace Engine {
class SceneObject;
}

namespace Runtime::BattleLogic::Stage {

// Puts a freshly made model on the stage: measures it, scales it, gives it its home and its
// shadow on the ground. The model stands under its point of the battle canvas (the hero's or
// the enemy's), whose place is the ground line.
class ModelStaging {
  public:
    static StageLayout::Place StandHero(Engine::SceneObject& model);
    static StageLayout::Place StandEnemy(Engine::SceneObject& model, const StageLayout::Place& hero);

  private:
    static void Stand(Engine::SceneObject& model, const StageLayout::Place& place,
                      const ModelExtent& unscaled);
};

}  // namespace Runtime::BattleLogic::Stage
