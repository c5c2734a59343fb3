#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic {

namespace HomeWindowPart {
class HistoryDialog;
class RoleDialog;
}  // namespace HomeWindowPart

// The screen between runs: coins (pressing them offers a video for coins), the level selector,
// the profession dialog, settings, start or resume, quit. Everything is wired in the creation
// step from the window template's paths.
class UIHomeWindow : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic", "UIHomeWindow")

    void RefreshCoinItem(int coin);
    void OnCoinChanged(const EventDefine::UIEventDefine::CoinChanged& message);
    void OnClickStartBtn();
    void OnClickRoleBtn();
    void OnQuitBtn();
    void ShowAddAddCoin();
    void OnClickHistoryBtn();

    HomeWindowPart::RoleDialog* GetRoleDialog() const { return roleDialog.Get(); }

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<HomeWindowPart::RoleDialog> roleDialog;
    Engine::Ref<HomeWindowPart::HistoryDialog> historyDialog;
    Engine::Ref<Engine::Text> coinText;
};

}  // namespace Runtime::WindowLogic
