#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Asset;
class Image;
class Text;
}  // namespace Engine

namespace Runtime::WindowLogic::BattleWindowPart {

// One buff icon of a role bar: the buff's picture (or a tinted plate when it has none) with its
// layer count and, below it, its name.
class Buff : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "Buff")

    void SetText(int layers, std::shared_ptr<const Engine::Asset> sprite);
    // The buff's name; a plate without a picture is tinted for a buff or a debuff.
    void SetLabel(const std::string& name, bool isDebuff);

    Engine::Text* LayersText() const { return txtBuffLayers.Get(); }
    Engine::Text* NameText() const { return txtName.Get(); }

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> txtBuffLayers;
    Engine::Ref<Engine::Text> txtName;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
