#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic::HomeWindowPart::Parts {

// One line of the run history: its text, and a press opens that run's details.
class HistoryLine : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.HomeWindowPart.Parts", "HistoryLine")

    // The list item is reused when the list is filled again, so each fill sets both anew.
    void Set(const std::string& text, std::function<void()> open);

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<Engine::Text> text;
    std::function<void()> onOpen;
};

}  // namespace Runtime::WindowLogic::HomeWindowPart::Parts
