#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic::Base {

class CButton;

// Base of every dialog: finds the fixed children of the template (the visible root, the plate,
// its content area, title and close button) and shows or hides the visible root. The dialog's
// own object stays active either way, so its subscriptions keep running while it is hidden.
class BaseDialog : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.Base", "BaseDialog")

    void Show();
    virtual void CloseDialog();
    // The button that Space or Enter presses: the close button while it is shown, unless a
    // dialog names another.
    virtual CButton* MainButton() const;

    Engine::SceneObject* BasePlate() const { return basePlate.Get(); }
    Engine::SceneObject* Dialog() const { return dialog.Get(); }
    Engine::SceneObject* VisibleRoot() const { return visibleRoot.Get(); }
    CButton* CloseBtn() const { return closeBtn.Get(); }
    Engine::Text* TitleTxt() const { return titleTxt.Get(); }
    bool IsDestroy() const { return isDestroy; }
    bool IsShown() const;

    std::vector<std::function<void()>> OnShow;

    void Configure(const Engine::TemplateFields& fields) override;

  protected:
    // The base steps always run first; a derived dialog adds its own work in OnCreated and
    // OnStarted, so none can leave its close button unwired.
    virtual void OnCreated() {}
    virtual void OnStarted() {}

    void OnCreate() final;
    void OnStart() final;

  private:
    Engine::Ref<Engine::SceneObject> basePlate, dialog, visibleRoot;
    Engine::Ref<CButton> closeBtn;
    Engine::Ref<Engine::Text> titleTxt;
    bool isDestroy = false;
};

}  // namespace Runtime::WindowLogic::Base
