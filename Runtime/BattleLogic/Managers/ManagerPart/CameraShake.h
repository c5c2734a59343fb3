#pragma once
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Runtime::BattleLogic::Managers::ManagerPart {

// A short random horizontal jitter of the object it sits on (the background layer). Requests
// while a shake runs are ignored, so hits in quick succession give one shake; every shake ends
// exactly where it began. It counts scaled time, so it stands still through a pause; whoever
// moves the object elsewhere (the background leaving battle mode) stops it first, so a shake
// never puts back a position of a mode that is over.
class CameraShake : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers.ManagerPart", "CameraShake")

    static constexpr float Duration = 0.1f;

    // A stronger shake (a critical hit) is wider and longer, and takes over a weaker one that
    // is running; any other request while shaking is ignored.
    void StartShake(float strength = 1);
    // Ends a running shake at once where it began.
    void StopShake();

    bool IsShaking() const { return isShaking; }
    float ShakeMagnitude() const { return shakeMagnitude; }
    Engine::Vector3 InitialPosition() const { return initialPosition; }

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    float shakeDuration = Duration;
    float shakeMagnitude = 0.05f;
    Engine::Vector3 initialPosition{};
    bool hasInitialized = false;
    bool isShaking = false;
    float strength = 1;
};

}  // namespace Runtime::BattleLogic::Managers::ManagerPart
