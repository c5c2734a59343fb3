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
    // The enemy across from the hero at the scale the two share in this fight. When that
    // differs from the hero's, the hero (standing at home between fights) is scaled and put at
    // its new home too, and `heroPlace` updated.
    static StageLayout::Place StandEnemy(Engine::SceneObject& model, Engine::SceneObject* hero,
                                         StageLayout::Place& heroPlace);

  private:
    static void Stand(Engine::SceneObject& model, const StageLayout::Place& place,
                      const ModelExtent& unscaled);
};

}  // namespace Runtime::BattleLogic::Stage
