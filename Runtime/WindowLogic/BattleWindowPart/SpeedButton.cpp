/*
 * Each press asks the current battle manager to change speed, and the label is refreshed by
 * polling that manager every frame. The press never writes the label itself, so the text has one
 * source.
 */
#include "Runtime/WindowLogic/BattleWindowPart/SpeedButton.h"

#include <cmath>
#include <string>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::SpeedButton)

namespace Runtime::WindowLogic::BattleWindowPart {

using BattleLogic::Managers::BattleManager;

namespace {
std::string Label(float speed) {
    // Rounding comes before the integer conversion, so 1.9999 reads "2倍速" and not "1倍速".
    return std::to_string(static_cast<int>(std::lround(speed))) + "倍速";
}
}  // namespace

void SpeedButton::OnCreate() {
    label = Engine::Ref<Engine::Text>(GetSceneObject().GetComponentInChildren<Engine::Text>());
    auto* button = GetSceneObject().GetComponent<Base::CButton>();
    if (!button)
        button = &GetSceneObject().AddComponent<Base::CButton>();
    button->OnClick().Add([] {
        if (auto* battle = BattleManager::Current())
            battle->CycleSpeed();
    });
}

void SpeedButton::OnUpdate() {
    auto* battle = BattleManager::Current();
    // shown starts at -1, so the first frame with a manager writes the label; later frames write
    // only after a change.
    if (!battle || !label || battle->TimeScale() == shown)
        return;
    shown = battle->TimeScale();
    label->SetText(Label(shown));
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
