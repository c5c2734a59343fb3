#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/BattleLogic/Managers/BuffManager.h"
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

class Buff;

// The hit-point bar with the role's name and buff icons that floats over one role: above its
// head, on its own half of the screen (so the two bars never meet when one role strikes the
// other). Unbound until the battle window binds it to the hero or the current enemy; it leaves
// with its role: once the model is gone, or the role is dead and its bar has drained.
class ActionRoleInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "ActionRoleInfo")

    using BuffMap = EventDefine::UIEventDefine::InBattleUI::UpdateBuff::BuffMap;

    BattleLogic::Roles::Role* Role() const { return role.Get(); }
    // An unbound bar hides its hit points: it has no role to stand over.
    void SetRole(Engine::Ref<BattleLogic::Roles::Role> bound);

    void OnCommonUiShow(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
    void OnHandleMessage(const EventDefine::UIEventDefine::InBattleUI::UpdateBuff& m);
    void UpdateBuffs(const BuffMap& dictionary);
    // Stands over the role's head; only when the model, the bar or what lifts the bar moved.
    void Follow();

    const std::vector<Buff*>& Buffs() const { return buffs; }
    Engine::Slider* HpSlider() const { return slider.Get(); }
    Engine::Text* HpInfo() const { return hpInfo.Get(); }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    std::vector<Buff*> buffs;
    std::vector<BattleLogic::Managers::BuffManager::PooledBuff*> taken;
    Engine::Ref<Engine::Text> hpInfo;
    Engine::Ref<BattleLogic::Roles::Role> role;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> nameText;
    bool shown = false;
    // What the bar was last placed by: it is placed again only when one of them changed.
    const Engine::SceneObject* placedOver = nullptr;
    std::uint64_t placedStamp = 0;  // of the model's and the bar's transforms, after placing
    float placedTallest = 0;
    void Show(bool on);
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
