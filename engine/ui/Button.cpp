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

void Button::Configure(const TemplateFields& fields) {
    interactable = fields.GetBool("interactable", interactable);
    pressedSprite = fields.GetString("pressedSprite", pressedSprite);
    disabledSprite = fields.GetString("disabledSprite", disabledSprite);
}

}  // namespace Engine
