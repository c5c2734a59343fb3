/*
 * Decides whether a click reaches the listeners and how the button's image should look in its
 * current state. Click and LookOf depend on the same interactable flag, which Configure can preset
 * from template fields.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::Button)

namespace Engine {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled())
        return false;
    onClick.Invoke(Name() + " (Button)");
    return true;
}

Button::Look Button::LookOf(const std::string& imageSprite, Color c) const {
    // Disabled wins over pressed. A missing sprite, or one equal to the image's own, falls through
    // to tinting.
    const std::string& own = !interactable ? disabledSprite : pressed ? pressedSprite : imageSprite;
    if (!own.empty() && own != imageSprite)
        return {own, c};
    if (!interactable) {
        // White gives (0.3 + 0.59 + 0.11) * 0.8 = 0.8 per channel; alpha is kept.
        float grey = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 0.8f;
        return {"", {grey, grey, grey, c.a}};
    }
    if (pressed)
        return {"", {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a}};
    return {"", c};
}

void Button::Configure(const TemplateFields& fields) {
    interactable = fields.GetBool("interactable", interactable);
    pressedSprite = fields.GetString("pressedSprite", pressedSprite);
    disabledSprite = fields.GetString("disabledSprite", disabledSprite);
}

}  // namespace Engine
