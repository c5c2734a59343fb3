#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Image;
class TemplateFields;
}  // namespace Engine

namespace Runtime::BackgroundLogic {

// One scrolling layer of the background: slides its image's texture sideways.
class LoopingBackground : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.BackgroundLogic", "LoopingBackground")

    // Thousandths of the texture width per second.
    float ScrollSpeed() const { return scrollSpeed; }
    void SetScrollSpeed(float speed) { scrollSpeed = speed; }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool on) { canMove = on; }
    Engine::Vector2 Offset() const { return offset; }
    void SetOffset(Engine::Vector2 value) { offset = value; }

    void Configure(const Engine::TemplateFields& fields) override;

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    float scrollSpeed = 1;
    bool canMove = true;
    Engine::Ref<Engine::Image> image;
    Engine::Vector2 offset{};
};

}  // namespace Runtime::BackgroundLogic
