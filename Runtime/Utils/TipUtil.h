#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Runtime::WindowLogic::Base {
class CButton;
}

namespace Runtime::Utils {

// What one tip dialog shows and does.
struct TipProperty {
    TipProperty() = default;
    TipProperty(std::string title, std::string info) : Title(std::move(title)), Info(std::move(info)) {}

    std::string Title = "提示";
    std::optional<std::string> Info;
    std::string ConfirmInfo = "确认";
    std::string BackInfo = "返回";
    std::function<void()> ConfirmAction;
    std::function<void()> BackAction;
    std::function<void()> ReleaseAction;
    float Width = 850;
    float Height = 600;
    bool HasConfirm = true;
    bool HasBack = true;
    // Esc or a press beside the plate closes the tip without an answer (only ReleaseAction runs);
    // otherwise Esc answers with the back button and a press beside the plate does nothing.
    bool Dismissable = false;
    float InfoFontSize = 50;
};

// Yes-or-no dialogs from a pool: each call of Tip takes its own dialog, so several can be open.
class TipUtil {
  public:
    class TipDialog : public Engine::Behaviour {
      public:
        ENGINE_COMPONENT("Runtime.Utils.TipUtil", "TipDialog")

        void SetInfos(const std::string& title, const std::optional<std::string>& info,
                      const std::string& confirmInfo, const std::string& backInfo);
        void Confirm();
        void Back();
        // Closes a dismissable tip without an answer; false (and nothing done) for another one.
        bool Dismiss();
        void SetDismissable(bool on);

        std::vector<std::function<void()>> ConfirmAction, BackAction, ReleaseAction;
        Engine::SceneObject* Visible() const { return visible.Get(); }
        Engine::SceneObject* Plate() const { return plate.Get(); }
        WindowLogic::Base::CButton* ConfirmButton() const { return confirmButton.Get(); }
        WindowLogic::Base::CButton* BackButton() const { return backButton.Get(); }
        Engine::Text* TitleText() const { return txtTitle.Get(); }
        Engine::Text* InfoText() const { return txtInfo.Get(); }

      protected:
        void OnCreate() override;

      private:
        Engine::Ref<Engine::SceneObject> plate, visible;
        Engine::Ref<WindowLogic::Base::CButton> confirmButton, backButton;
        // On the shade, enabled while the tip is dismissable.
        Engine::Ref<Engine::Button> shadeButton;
        bool dismissable = false;
        Engine::Ref<Engine::Text> txtTitle, txtInfo;
    };

    static TipDialog* Tip(const TipProperty& property);
    // The dialogs shown and not yet answered, for the bot; empty without a walk of the tree.
    static std::vector<TipDialog*> OpenTips();
    // A short tip; it shows nothing.
    static void TipShort(const std::string& info);

  private:
    struct PooledTip {
        Engine::Ref<TipDialog> dialog;
    };
    static Engine::ObjectPool<PooledTip>& PooledObject();
};

}  // namespace Runtime::Utils
