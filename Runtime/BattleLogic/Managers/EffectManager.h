#pragma once
#include <memory>
#include <string>

#include "Runtime/Data/ShowValueTypeEnum.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Engine {
class FloatingNumber;
class ObjectTemplate;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Runtime::BattleLogic::Managers {

namespace ManagerPart {
class CameraShake;
}

// The look of a hit: floating numbers for damage, critical hits, healing and shield absorption,
// floating skill names, a spark on every hit (a bigger one on a critical hit), the shield's
// flash, short heal and upgrade effects, and the shake of the battlefield.
// Lives with the battle scene; usable once PreLoad has finished.
class EffectManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<EffectManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "EffectManager")

    static constexpr float EffectSeconds = 1.0f;  // heal and upgrade
    static constexpr float HitSeconds = 0.3f;
    static constexpr float ShieldSeconds = 0.5f;
    // Height of a hit spark above a model's feet, in canvas units.
    static constexpr float HitHeight = 120.0f;

    bool IsDestroyOnLoad() const override { return true; }

    // Loads the effect templates one after the other and warms up the number spawner.
    Engine::Routine PreLoad();

    void ShowNumber(Data::ShowValueTypeEnum type, int dis, Engine::Transform& rectTransform);
    void ShowNumberStyle(Data::ShowValueTypeEnum type, Engine::FloatingNumber& number,
                         Engine::Transform& rectTransform);
    void ShowSkill(Engine::Transform& t, const std::string& skillName);
    void ShowHeal(Engine::Transform& t);
    void ShowUpgrade(Engine::Transform& t);
    void ShowHit(Engine::Transform& t, bool critical);
    void ShowShield(Engine::Transform& t);

    Engine::FloatingNumber* NumberTemplate() const;
    Engine::FloatingNumber* SkillTemplate() const;
    ManagerPart::CameraShake* GetCameraShake() const;

  private:
    static Engine::Routine PreLoadRoutine(Engine::Ref<EffectManager> self);
    // The floating-number component of a loaded template, kept on an inactive copy.
    Engine::FloatingNumber* KeepPrototype(const std::shared_ptr<Engine::ObjectTemplate>& loaded);
    // A copy of the effect under t at the local position, removed `seconds` later.
    void ShowEffect(const std::shared_ptr<Engine::ObjectTemplate>& effect, Engine::Transform& t,
                    Engine::Vector3 at, float seconds);

    Engine::Ref<Engine::FloatingNumber> numberTemplate;
    Engine::Ref<Engine::FloatingNumber> skillTemplate;
    std::shared_ptr<Engine::ObjectTemplate> healTemplate;
    std::shared_ptr<Engine::ObjectTemplate> upgradeTemplate;
    std::shared_ptr<Engine::ObjectTemplate> hitTemplate;
    std::shared_ptr<Engine::ObjectTemplate> criticalHitTemplate;
    std::shared_ptr<Engine::ObjectTemplate> shieldTemplate;
    Engine::Ref<ManagerPart::CameraShake> cameraShake;
    Engine::Ref<Engine::SceneObject> prototypes;
};

}  // namespace Runtime::BattleLogic::Managers
