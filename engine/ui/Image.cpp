#include "engine/ui/Image.h"

#include "engine/assets/Asset.h"
#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::Image)

namespace Engine {

void Image::SetSprite(std::shared_ptr<const Asset> newSprite) {
    sprite = std::move(newSprite);
    spriteName = sprite ? sprite->Name() : std::string();
}

void Image::Configure(const TemplateFields& fields) {
    // The sprite is named here and resolved by whoever draws it.
    spriteName = fields.GetString("sprite", spriteName);
    color = fields.GetColor("color", color);
    raycastTarget = fields.GetBool("raycastTarget", raycastTarget);
}

}  // namespace Engine
