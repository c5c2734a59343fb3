#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ListenerList.h"

namespace Engine {

// A clickable rect. Click listeners run in the order they were added.
class Button : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "Button")

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    ListenerList<>& OnClick() { return onClick; }
    // What a pointer release over the button does; ignored unless interactable and active.
    // Returns whether the click was delivered.
    bool Click();

    void Configure(const TemplateFields& fields) override;

  private:
    bool interactable = true;
    ListenerList<> onClick;
};

}  // namespace Engine
