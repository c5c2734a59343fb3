#include "Runtime/WindowLogic/BattleWindowPart/LogFold.h"

#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::LogFold)

namespace Runtime::WindowLogic::BattleWindowPart {

void LogFold::OnCreate() {
    Engine::SceneObject* row = GetSceneObject().Parent();
    panel = row ? row->Parent() : nullptr;
    if (panel) {
        log = panel->Find("BattleInfo");
        openHeight = panel->GetTransform().SizeDelta().y;
    }
    label = GetSceneObject().GetComponentInChildren<Engine::Text>(true);
    auto* button = GetSceneObject().GetComponent<Base::CButton>();
    if (!button)
        button = &GetSceneObject().AddComponent<Base::CButton>();
    Engine::Ref<LogFold> self(this);
    button->OnClick().Add([self] {
        if (self)
            self->Toggle();
    });
}

void LogFold::Toggle() {
    if (!panel || !log)
        return;
    folded = !folded;
    log->SetActive(!folded);
    Engine::Transform& t = panel->GetTransform();
    t.SetSizeDelta({t.SizeDelta().x, folded ? FoldedHeight : openHeight});
    if (label)
        label->SetText(folded ? OpenText : FoldText);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
