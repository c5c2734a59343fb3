#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Runtime::WindowLogic::HomeWindowPart::Parts {

// One line of the profession dialog's property list: the property's icon, the current value,
// what one purchase adds, and the price on its buy button. Set may come before the line's creation step; the
// values wait until the controls are found.
class RolePropertyLine : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart.Parts", "RolePropertyLine")

    void Set(int cost, std::string property, std::string add, std::function<void()> btnAction);
    // The sprite of the line's icon; a name without a picture leaves the template's.
    void SetIcon(std::string sprite);
    const std::string& IconSprite() const { return iconSprite; }

    Engine::Text* CurrentProperty() const { return currentProperty.Get(); }
    Engine::Text* AddProperty() const { return addProperty.Get(); }
    Engine::Text* BtnCost() const { return btnCost.Get(); }
    Engine::Button* AddPropertyButton() const { return addPropertyButton.Get(); }
    // The coins one purchase costs.
    int Cost() const { return cost; }

  protected:
    void OnCreate() override;

  private:
    void ShowIcon();

    Engine::Ref<Engine::Text> currentProperty, addProperty, btnCost;
    Engine::Ref<Engine::Image> icon;
    std::string iconSprite;
    Engine::Ref<Engine::Button> addPropertyButton;
    bool isInit = false;
    int cost = 0;
    std::function<void()> initAction;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart::Parts
