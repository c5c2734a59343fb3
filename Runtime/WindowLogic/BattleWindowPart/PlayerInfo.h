#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The hero's fixed hit-point panel of the HUD.
class PlayerInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "PlayerInfo")

    void OnHandleMessage(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);

    Engine::Slider* HpSlider() const { return slider.Get(); }
    Engine::Text* HpInfo() const { return hpInfo.Get(); }

    // Writes a role's hit points into a bar and its "current/origin" label.
    static void ShowHp(Engine::Slider* slider, Engine::Text* text, const BattleLogic::Roles::Role& role);

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> hpInfo;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
