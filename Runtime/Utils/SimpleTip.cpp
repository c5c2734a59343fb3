/*
 * Shows a single reusable line of text and deactivates its object once a countdown runs out. The
 * static Show makes the instance when there is none and hands the text to ShowTip, whose countdown
 * OnUpdate runs.
 */
#include "Runtime/Utils/SimpleTip.h"

#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Runtime::Utils::SimpleTip)

namespace Runtime::Utils {

void SimpleTip::Configure(const Engine::TemplateFields& fields) {
    text = Engine::Ref<Engine::Text>(fields.GetComponent<Engine::Text>("text"));
}

void SimpleTip::Show(const std::string& info) {
    if (!instance) {
        auto tpl = Engine::Resources::Load("SimpleTip");
        if (!tpl)
            return;
        auto& copy = tpl->Instantiate(nullptr);
        instance = Engine::Ref<SimpleTip>(copy.GetComponentInChildren<SimpleTip>(true));
    }
    if (instance)
        instance->ShowTip(info);
}

void SimpleTip::ShowTip(const std::string& tip) {
    GetSceneObject().SetActive(true);
    if (text)
        text->SetText(tip);
    // The timer is set, not added to, so a call while a tip is up replaces its text and starts the
    // second afresh.
    timer = 1;
}

void SimpleTip::OnUpdate() {
    if (timer > 0) {
        timer -= Engine::Time::DeltaTime();
    } else {
        timer = 0;
        GetSceneObject().SetActive(false);
    }
}

}  // namespace Runtime::Utils
