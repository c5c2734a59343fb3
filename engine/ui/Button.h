#pragma once
#include <string>

#include "engine/core/Vector.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ListenerList.h"

namespace Engine {

// A clickable rect. Click listeners run in the order they were added. The pointer reaches it
// through a raycast target on its object or below it (see PointerInput).
class Button : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "Button")

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    ListenerList<>& OnClick() { return onClick; }
    // Held down by the pointer (drawn pressed).
    bool IsPressed() const { return pressed; }
    void SetPressed(bool on) { pressed = on; }
    // Sprites drawn instead of the image's own while pressed or not interactable; without them
    // a pressed button is drawn darker and a disabled one grey.
    const std::string& PressedSprite() const { return pressedSprite; }
    const std::string& DisabledSprite() const { return disabledSprite; }
    void SetLooks(std::string pressed, std::string disabled) {
        pressedSprite = std::move(pressed);
        disabledSprite = std::move(disabled);
    }
    // How its image draws now: a sprite name instead of the image's own (empty: keep it) and the
    // tint to draw with.
    struct Look {
        std::string sprite;
        Color tint;
    };
    Look LookOf(const std::string& imageSprite, Color imageTint) const;
    // What a pointer release over the button does; ignored unless interactable and active.
    // Returns whether the click was delivered.
    bool Click();

    void Configure(const TemplateFields& fields) override;

  private:
    bool interactable = true;
    bool pressed = false;
    std::string pressedSprite, disabledSprite;
    ListenerList<> onClick;
};

}  // namespace Engine
