/*
 * Shows one text line and runs a replaceable action when the line is pressed.
 */
#include "Runtime/WindowLogic/HomeWindowPart/Parts/HistoryLine.h"

#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::Parts::HistoryLine)

namespace Runtime::WindowLogic::HomeWindowPart::Parts {

void HistoryLine::OnCreate() {
    text = Engine::Ref<Engine::Text>(GetSceneObject().GetComponentInChildren<Engine::Text>());
    Engine::Ref<HistoryLine> self(this);
    // The click handler is added once and looks up onOpen at each press, so a later Set replaces
    // the action instead of adding a second one; an empty action is ignored.
    GetSceneObject().AddComponent<Base::CButton>().OnClick().Add([self] {
        if (self && self->onOpen)
            self->onOpen();
    });
}

void HistoryLine::Set(const std::string& line, std::function<void()> open) {
    if (text)
        text->SetText(line);
    onOpen = std::move(open);
}

}  // namespace Runtime::WindowLogic::HomeWindowPart::Parts
