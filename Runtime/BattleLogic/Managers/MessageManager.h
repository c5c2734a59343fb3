#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Engine {
class ObjectTemplate;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Runtime::BattleLogic::Managers {

// The running text log of a run: newest line at the bottom, older lines moving up. Only about a
// viewport of lines exist as objects; lines pushed out are recycled, the whole history stays as
// text and comes back six lines at a time when the player scrolls to the top.
class MessageManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<MessageManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "MessageManager")

    // One line of the log.
    class Message : public Engine::Behaviour {
      public:
        ENGINE_COMPONENT("Runtime.BattleLogic.Managers.MessageManager", "Message")
        int index = 0;
        Engine::Ref<Engine::Text> messageText;
    };

    bool IsDestroyOnLoad() const override { return true; }

    // The battle window hands over its log view ("HUD/Background/BattleInfo").
    void Init(Engine::SceneObject& content);
    void TryAddMessage(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
    void TryClearMessage();
    void OnScrollValueChanged(Engine::Vector2 position);
    void LoadMoreMessages();
    Message* GetMessageEarliest() const;

    const std::vector<std::string>& Infos() const { return infos; }
    float Height() const { return height; }
    // The lines on the scroll content, in child order.
    std::vector<Message*> Lines() const;

  protected:
    void OnCreated() override;

  private:
    struct PooledLine {
        Engine::Ref<Message> line;
    };
    Message& TakeLine(const std::string& text, int index, Engine::Vector2 at);
    Engine::SceneObject* Content() const;
    void FitContent();

    std::vector<std::string> infos;
    float height = 50;
    std::shared_ptr<Engine::ObjectTemplate> messageTemplate;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::SceneObject> poolParking;
    std::unique_ptr<Engine::ObjectPool<PooledLine>> messagePool;
    void Recycle(Message& line);

    std::vector<Message*> currents;                       // lines to recycle during one clean-up
    std::vector<std::pair<Message*, PooledLine*>> taken;  // lines on the content and their pool entries
};

}  // namespace Runtime::BattleLogic::Managers
