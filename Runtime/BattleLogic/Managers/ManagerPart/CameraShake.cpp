/*
 * Jitters its object sideways for a moment: StartShake notes the resting position and the
 * strength, OnUpdate draws a new offset from that position on each update, and StopShake puts the
 * object back.
 */
#include "Runtime/BattleLogic/Managers/ManagerPart/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::ManagerPart::CameraShake)

namespace Runtime::BattleLogic::Managers::ManagerPart {

void CameraShake::OnStart() {
    hasInitialized = false;
}

void CameraShake::StartShake(float wanted) {
    if (isShaking && wanted <= strength)
        return;
    // A stronger request during a shake keeps the first resting position, because the object is
    // displaced at that moment.
    if (!hasInitialized) {
        initialPosition = GetTransform().Position();
        hasInitialized = true;
    }
    isShaking = true;
    strength = wanted;
    // A strength of 2.5 lasts 0.1 * 2.5 = 0.25 seconds.
    shakeDuration = Duration * wanted;
}

void CameraShake::StopShake() {
    if (!isShaking)
        return;
    GetTransform().SetPosition(initialPosition);
    hasInitialized = false;
    isShaking = false;
}

void CameraShake::OnUpdate() {
    if (!isShaking)
        return;
    const float magnitude = shakeMagnitude * strength;
    float offset = Engine::Random::VisualRange(-magnitude, magnitude);
    GetTransform().SetPosition({initialPosition.x + offset, initialPosition.y, initialPosition.z});
    shakeDuration -= Engine::Time::DeltaTime();
    if (shakeDuration <= 0)
        StopShake();
}

}  // namespace Runtime::BattleLogic::Managers::ManagerPart
