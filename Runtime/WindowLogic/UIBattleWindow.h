#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Runtime::WindowLogic::BattleWindowPart {
class ActionRoleInfo;
}

namespace Runtime::WindowLogic {

// The screen of a run. Its creation step attaches every HUD element and battle dialog to the
// window template's objects by path and wires the pause and role-information buttons.
class UIBattleWindow : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic", "UIBattleWindow")

    void InitInfos();
    void InitDialogs();
    void InitButtons();
    void OnHandleMessage(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
    void Pause();
    void ShowSkillInfo();

    BattleWindowPart::ActionRoleInfo* PlayerInfo() const { return playerInfo.Get(); }
    BattleWindowPart::ActionRoleInfo* EnemyInfo() const { return enemyInfo.Get(); }

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<BattleWindowPart::ActionRoleInfo> playerInfo, enemyInfo;
};

}  // namespace Runtime::WindowLogic
