#pragma once
#include <memory>
#include <string>

#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/Collections/OrderedMap.h"

namespace Engine {
class Image;
class ObjectTemplate;
class ScrollRect;
class Text;
class Tween;
}  // namespace Engine
namespace Runtime::WindowLogic::Base {
class CButton;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The HUD panel of the hero's damage per record name: one pooled line per name, folded open
// and shut by a button whose arrow turns. Before the fight's first record a placeholder line
// says what the panel will list.
class RecordInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "RecordInfo")

    // One line of the panel.
    class MessageInfo : public Engine::Behaviour {
      public:
        ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart.RecordInfo", "MessageInfo")
        void SetText(const std::string& t);
        Engine::Text* TextControl() const { return text.Get(); }

      protected:
        void OnCreate() override;

      private:
        Engine::Ref<Engine::Text> text;
    };

    RecordInfo();
    ~RecordInfo() override;

    void ExchangeShow();
    void ReceiveMessage(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);

    bool IsShow() const { return show; }
    Engine::SceneObject* Placeholder() const { return placeholder.Get(); }
    Engine::SceneObject* ShowPoint() const { return showPoint.Get(); }
    Base::CButton* Button() const { return button.Get(); }
    Engine::Image* ButtonImage() const { return buttonImage.Get(); }
    // The line shown for a record name, or nullptr.
    MessageInfo* Line(const std::string& recordName) const;
    std::size_t LineCount() const { return messageInfos.Count(); }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    struct PooledLine {
        Engine::Ref<MessageInfo> line;
    };

    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::SceneObject> showPoint, placeholder;
    Engine::Ref<Base::CButton> button;
    Engine::Ref<Engine::Image> buttonImage;
    bool show = false;
    Engine::Ref<Engine::Tween> tweener;
    std::shared_ptr<const Engine::ObjectTemplate> lineTemplate;
    std::unique_ptr<Engine::ObjectPool<PooledLine>> objectPool;
    Quenda::Toolkit::OrderedMap<std::string, PooledLine*> messageInfos;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
