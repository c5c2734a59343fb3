/*
 * Builds the key guide once, when the dialog is created, by adding one row from a template for
 * each entry of KeyboardManager::Bindings, so a new binding there gets its row without a change
 * here.
 */
#include "Runtime/WindowLogic/HomeWindowPart/KeysDialog.h"

#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/WindowLogic/KeyboardManager.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::KeysDialog)

namespace Runtime::WindowLogic::HomeWindowPart {

using Quenda::Toolkit::Extensions::TransformExtensions;

void KeysDialog::OnCreated() {
    Engine::SceneObject* content = Dialog();
    auto line = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>(LineTemplateName);
    if (!content || !line)
        return;
    // Positions go down from the top as negative values, each row lowering the next by its own
    // height: rows 60 high stand at -40, -100 and -160.
    float top = -LineTop;
    for (const auto& binding : KeyboardManager::Bindings()) {
        Engine::SceneObject& row = line->Instantiate(content);
        row.GetTransform().SetAnchoredPosition({0, top});
        top -= row.GetTransform().SizeDelta().y;
        if (auto* key = TransformExtensions::FindGet<Engine::Text>(row.GetTransform(), "Key"))
            key->SetText(std::string(binding.Keys));
        if (auto* action = TransformExtensions::FindGet<Engine::Text>(row.GetTransform(), "Action"))
            action->SetText(std::string(binding.Action));
    }
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
