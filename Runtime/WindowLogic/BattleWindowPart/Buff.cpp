/*
 * Fills one reusable buff icon with its picture, layer count and name. SetText has to run before
 * SetLabel, because SetLabel chooses the colour by whether the image now has a sprite.
 */
#include "Runtime/WindowLogic/BattleWindowPart/Buff.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::Buff)

namespace Runtime::WindowLogic::BattleWindowPart {

using Quenda::Toolkit::Extensions::TransformExtensions;

void Buff::OnCreate() {
    // Any of these may stay empty; the setters test them and skip the missing part.
    image = Engine::Ref<Engine::Image>(GetSceneObject().GetComponent<Engine::Image>());
    txtBuffLayers =
        Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(GetTransform(), "Layers"));
    txtName = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(GetTransform(), "Name"));
}

void Buff::SetText(int layers, std::shared_ptr<const Engine::Asset> sprite) {
    // A pooled item may have shown another buff: its picture is replaced, or cleared.
    if (image)
        image->SetSprite(std::move(sprite));
    if (txtBuffLayers)
        txtBuffLayers->SetText(std::to_string(layers));
}

void Buff::SetLabel(const std::string& name, bool isDebuff) {
    if (txtName)
        txtName->SetText(name);
    if (!image)
        return;
    // White also replaces the tint that a pooled icon may have kept from an earlier buff without a
    // picture.
    if (image->Sprite())
        image->SetColor({1, 1, 1, 1});
    else
        image->SetColor(isDebuff ? Engine::Color{0.55f, 0.2f, 0.22f, 0.95f}
                                 : Engine::Color{0.2f, 0.45f, 0.3f, 0.95f});
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
