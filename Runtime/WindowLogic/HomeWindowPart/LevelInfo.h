#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}
namespace Runtime::GameLogic::Managers {
class LevelManager;
}
namespace Runtime::WindowLogic::Base {
class CButton;
}

namespace Runtime::WindowLogic::HomeWindowPart {

// The level selector of the home window: steps through the unlocked levels and shows the chosen
// one counting from 1. The choice is the level the next run plays; it is not stored.
class LevelInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "LevelInfo")

    void UpdateInfo();
    void UpdateVisible();
    void Add();
    void Reduce();

    Base::CButton* BtnLeft() const { return btnLeft.Get(); }
    Base::CButton* BtnRight() const { return btnRight.Get(); }
    Engine::Text* Info() const { return info.Get(); }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void Select(int id);

    Engine::Ref<GameLogic::Managers::LevelManager> levelManager;
    Engine::Ref<Base::CButton> btnLeft, btnRight;
    Engine::Ref<Engine::Text> info;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
