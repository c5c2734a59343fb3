#pragma once
#include <string>

#include "Runtime/Data/TierRules.h"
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
// chosen one as "难度N" with the rule it adds in one line above, all its rules in the tooltip.
// Hidden until the last level has been won.
class TierInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "TierInfo")

    void UpdateInfo();
    void Add();
    void Reduce();

    Base::CButton* BtnLeft() const { return btnLeft.Get(); }
    Base::CButton* BtnRight() const { return btnRight.Get(); }
    Engine::Text* Info() const { return info.Get(); }
    Engine::Text* Rule() const { return rule.Get(); }
    // The line above the selector: the rule the tier adds on top of those below, and its reward.
    static std::string RuleLine(const Data::TierRules& rules);

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    void Select(int tier);

    Engine::Ref<Base::CButton> btnLeft, btnRight;
    Engine::Ref<Engine::Text> info, rule;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
