/*
 * Shows one property with its value, its increase and a button with the cost. Set and SetIcon may
 * be called before or after OnCreate: the values are kept in initAction and iconSprite and applied
 * as soon as the child components have been found.
 */
#include "Runtime/WindowLogic/HomeWindowPart/Parts/RolePropertyLine.h"

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::Parts::RolePropertyLine)

namespace Runtime::WindowLogic::HomeWindowPart::Parts {

using Quenda::Toolkit::Extensions::TransformExtensions;

void RolePropertyLine::OnCreate() {
    auto& t = GetTransform();
    currentProperty = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Info"));
    addProperty = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "AddInfo"));
    btnCost = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Btn/Amount"));
    icon = Engine::Ref<Engine::Image>(TransformExtensions::FindGet<Engine::Image>(t, "Icon"));
    // Applies a sprite name that SetIcon stored before the icon was found.
    ShowIcon();
    // A plain button: the buy has no click sound.
    addPropertyButton = Engine::Ref<Engine::Button>(TransformExtensions::FindAdd<Engine::Button>(t, "Btn"));
    // From here on Set applies its values at once; a Set made earlier left them in initAction,
    // which runs now.
    isInit = true;
    if (initAction)
        initAction();
}

void RolePropertyLine::Set(int cost, std::string property, std::string add, std::function<void()> btnAction) {
    this->cost = cost;
    Engine::Ref<RolePropertyLine> self(this);
    // The values are moved into the closure because it may run after Set has returned. The
    // captured cost is the parameter, not the member, so the closure keeps the cost of its own
    // call.
    initAction = [self, cost, property = std::move(property), add = std::move(add),
                  btnAction = std::move(btnAction)] {
        if (!self)
            return;
        if (self->btnCost)
            self->btnCost->SetText(std::to_string(cost));
        if (self->currentProperty)
            self->currentProperty->SetText(property);
        if (self->addProperty)
            self->addProperty->SetText(add);
        if (self->addPropertyButton && btnAction)
            self->addPropertyButton->OnClick().Add(btnAction);
    };
    if (isInit)
        initAction();
}

void RolePropertyLine::SetIcon(std::string sprite) {
    iconSprite = std::move(sprite);
    ShowIcon();
}

void RolePropertyLine::ShowIcon() {
    // A name the library does not index, such as one not yet set, leaves the current sprite in
    // place.
    if (icon && Engine::SpriteLibrary::Indexed(iconSprite))
        icon->SetSprite(Engine::SpriteLibrary::Find(iconSprite));
}

}  // namespace Runtime::WindowLogic::HomeWindowPart::Parts
