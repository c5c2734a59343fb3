#pragma once
#include "Runtime/WindowLogic/Base/BaseDialog.h"
#include "engine/core/Ref.h"

namespace Engine {
class ScrollList;
class Text;
}  // namespace Engine

namespace Runtime::WindowLogic::HomeWindowPart {

// The run history of the home screen: a scrolling list of the finished runs, newest first; a
// line opens the run's details (everything recorded, why it ended), from where its seed can be
// played again with the same profession and level.
class HistoryDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart", "HistoryDialog")

    void ShowList();
    void ShowDetails(int index);
    // Starts a new run of the shown run's seed, profession and level; asks first when a saved
    // run would be given up.
    void Replay();

  protected:
    void OnCreated() override;

  private:
    Engine::Ref<Engine::ScrollList> list;
    Engine::Ref<Engine::SceneObject> empty, details;
    Engine::Ref<Engine::Text> detailsText;
    int selected = -1;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart
