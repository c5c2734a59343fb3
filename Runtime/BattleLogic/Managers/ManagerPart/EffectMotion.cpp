/*
 * Plays a short grow, rise and fade on its scene object: Configure takes the settings, OnStart
 * records the starting height and alpha, and OnUpdate advances a capped clock from which Apply
 * works out the whole pose afresh.
 */
#include "Runtime/BattleLogic/Managers/ManagerPart/EffectMotion.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::ManagerPart::EffectMotion)

namespace Runtime::BattleLogic::Managers::ManagerPart {

void EffectMotion::Configure(const Engine::TemplateFields& fields) {
    // The floor of 0.01 keeps Apply's division by lifetime away from zero.
    lifetime = std::max(0.01f, fields.GetFloat("lifetime", lifetime));
    scaleFrom = fields.GetFloat("scaleFrom", scaleFrom);
    scaleTo = fields.GetFloat("scaleTo", scaleTo);
    rise = fields.GetFloat("rise", rise);
    fadeAfter = std::clamp(fields.GetFloat("fadeAfter", fadeAfter), 0.0f, 1.0f);
}

void EffectMotion::OnStart() {
    image = Engine::Ref<Engine::Image>(GetSceneObject().GetComponent<Engine::Image>());
    startY = GetTransform().LocalPosition().y;
    if (image)
        startAlpha = image->GetColor().a;
    Apply();
}

void EffectMotion::OnUpdate() {
    if (elapsed >= lifetime)
        return;
    // Capping at lifetime lands the last Apply exactly on t = 1, after which the early return ends
    // the work.
    elapsed = std::min(lifetime, elapsed + Engine::Time::DeltaTime());
    Apply();
}

void EffectMotion::Apply() {
    const float t = elapsed / lifetime;
    // Growth eases out: the burst is quick, the settling slow.
    const float grown = 1 - (1 - t) * (1 - t);
    const float s = scaleFrom + (scaleTo - scaleFrom) * grown;
    auto& transform = GetTransform();
    transform.SetLocalScale({s, s, s});
    Engine::Vector3 at = transform.LocalPosition();
    transform.SetLocalPosition({at.x, startY + rise * grown, at.z});
    if (image) {
        Engine::Color c = image->GetColor();
        // With fadeAfter 0.5, t = 0.75 gives 0.25 / 0.5, half the starting alpha. With fadeAfter 1
        // the first branch always holds, so the zero divisor is not reached.
        const float fade = t <= fadeAfter ? 1 : (1 - t) / (1 - fadeAfter);
        c.a = startAlpha * std::clamp(fade, 0.0f, 1.0f);
        image->SetColor(c);
    }
}

}  // namespace Runtime::BattleLogic::Managers::ManagerPart
