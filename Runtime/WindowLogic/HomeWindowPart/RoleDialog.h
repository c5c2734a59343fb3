#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/Ref.h"

#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RolePropertyEnum.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Engine {
class ObjectTemplate;
class ScrollRect;
}  // namespace Engine
namespace Runtime::GameLogic::Managers {
class UserManager;
}

namespace Runtime::WindowLogic::HomeWindowPart {

// The profession dialog: pages through the professions (wrapping), shows the browsed one's model,
// name and property lines with their prices, buys upgrade levels with coins and selects the
// browsed profession for the next run. Every show, page, buy and selection redraws it whole.
class RoleDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "RoleDialog")

    void SelProfession();
    void Left();
    void Right();
    void BuyProperty(Data::RolePropertyEnum e);
    void BuyProperty(Data::PlayerPropertyEnum e);

    int CurrentId() const { return currentId; }
    Base::CButton* SelButton() const { return selButton.Get(); }
    Base::CButton* LeftButton() const { return leftButton.Get(); }
    Base::CButton* RightButton() const { return rightButton.Get(); }
    Engine::ScrollRect* PropertyArea() const { return propertyArea.Get(); }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    void InitBtn();
    void InitRoleArea();
    void InitRoleProperties();
    void RefreshRoleArea();
    void RefreshRoleProperties();
    void Refresh();
    void Exchange();

    Engine::Ref<GameLogic::Managers::UserManager> userManager;
    std::vector<std::function<void()>> refreshAction;
    std::vector<std::function<void()>> exchangeAction;
    std::shared_ptr<Engine::ObjectTemplate> lineTemplate;
    Engine::Ref<Base::CButton> selButton, leftButton, rightButton;
    Engine::Ref<Engine::Text> roleName;
    Engine::Ref<Engine::SceneObject> role;
    Engine::Ref<Engine::ScrollRect> propertyArea;
    bool scrollsToTop = false;
    int currentId = 1;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
