#pragma once
#include <string>

#include "Runtime/Data/RandomEvent/RandomEventData.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Engine {
class ScrollList;
class Text;
}  // namespace Engine

namespace Runtime::WindowLogic::BattleWindowPart {

// Shows a random event with one list item per choice. The close button stays hidden until a
// choice has been taken, so the node is passed only through a choice.
class EventDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "EventDialog")

    void OnHandleMessage(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& message);
    void ShowInfo();
    void ShowSelection();
    void ShowFinish(const std::string& str);
    // Counts the node as passed and plays the next one.
    void CloseDialog() override;

    const Data::RandomEvent::RandomEventData& Data() const { return data; }
    Engine::Text* EventInfo() const { return eventInfo.Get(); }
    Engine::ScrollList* ScrollView() const { return scrollView.Get(); }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    void SetCloseVisible(bool visible);

    Data::RandomEvent::RandomEventData data;
    Engine::Ref<Engine::Text> eventInfo;
    Engine::Ref<Engine::ScrollList> scrollView;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
