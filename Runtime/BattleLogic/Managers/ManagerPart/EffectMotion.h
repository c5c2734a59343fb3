#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Image;
}

namespace Runtime::BattleLogic::Managers::ManagerPart {

// The brief life of an effect picture, set in its template: over `lifetime` seconds of game
// time it grows from `scaleFrom` to `scaleTo`, rises by `rise` canvas units and, after the
// `fadeAfter` share of its life, fades out. It stops where it ends; whoever made it removes it.
class EffectMotion : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers.ManagerPart", "EffectMotion")

    void Configure(const Engine::TemplateFields& fields) override;

    float Lifetime() const { return lifetime; }
    float Elapsed() const { return elapsed; }

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void Apply();

    float lifetime = 0.5f;
    float scaleFrom = 1;
    float scaleTo = 1;
    float rise = 0;
    float fadeAfter = 0.5f;
    float elapsed = 0;
    float startY = 0;
    float startAlpha = 1;
    Engine::Ref<Engine::Image> image;
};

}  // namespace Runtime::BattleLogic::Managers::ManagerPart
