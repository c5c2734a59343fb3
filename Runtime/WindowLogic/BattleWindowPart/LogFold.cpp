#include "Runtime/WindowLogic/BattleWindowPart/LogFold.h"

#include <algorithm>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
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
    // The log keeps its own height while folded: its view decides which lines it holds, and a
    // view squeezed to nothing would let them all go.
    Engine::Transform& view = log->GetTransform();
    const float keep = folded ? openHeight - FoldedHeight : FoldedHeight - openHeight;
    view.SetSizeDelta({view.SizeDelta().x, view.SizeDelta().y + keep});
    if (label)
        label->SetText(folded ? OpenText : FoldText);
    // The landscape ends where the open panel begins; folded, it would leave a bare strip.
    LowerStage(folded ? std::max(0.0f, BackgroundLogic::BgManager::BattleLift - FoldedHeight) : 0);
}

void LogFold::LowerStage(float to) {
    const float by = to - stageLowered;
    stageLowered = to;
    if (auto* bg = BackgroundLogic::BgManager::Current())
        bg->LowerBattleView(to);
    // The points the roles (and the fallen) stand on; what else hangs on the canvas stays.
    if (Engine::SceneObject* stage = Engine::World::Current().FindObject("GameCanvas"))
        for (std::size_t i = 0; i < stage->ChildCount(); ++i) {
            Engine::SceneObject& point = stage->Child(i);
            if (!point.Name().ends_with("Point"))
                continue;
            Engine::Vector3 at = point.GetTransform().Position();
            at.y -= by / Engine::Transform::CanvasUnitsPerWorldUnit;
            point.GetTransform().SetPosition(at);
        }
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
