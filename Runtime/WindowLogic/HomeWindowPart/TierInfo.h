#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}
namespace Runtime::WindowLogic::Base {
class CButton;
}

namespace Runtime::WindowLogic::HomeWindowPart {

// The tier selector beside the level selector: steps through the unlocked tiers and shows the
// chosen one as "难度N", its rules in the tooltip. Hidden until the last level has been won.
class TierInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "TierInfo")

    void UpdateInfo();
    void Add();
    void Reduce();

    Base::CButton* BtnLeft() const { return btnLeft.Get(); }
    Base::CButton* BtnRight() const { return btnRight.Get(); }
    Engine::Text* Info() const { return info.Get(); }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void Select(int tier);

    Engine::Ref<Base::CButton> btnLeft, btnRight;
    Engine::Ref<Engine::Text> info;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
