#pragma once

namespace Engine {
class SceneObject;
}

namespace Runtime::BattleLogic::Stage {

// How far a model's drawing reaches from its pivot (the middle of its feet), in canvas units,
// with the model facing right: `front` towards the side it faces, `back` behind it.
struct ModelExtent {
    float back = 0, front = 0, bottom = 0, top = 0;

    float Width() const { return back + front; }
    float Height() const { return top - bottom; }
    ModelExtent Scaled(float s) const { return {back * s, front * s, bottom * s, top * s}; }

    // The union of every visible picture below `model` in its rest pose, measured while the
    // model is unscaled and faces right (before the stage places it). A picture drawn fully
    // transparent at rest (the skill's aura) is not part of the body.
    static ModelExtent Measure(const Engine::SceneObject& model);
};

}  // namespace Runtime::BattleLogic::Stage
