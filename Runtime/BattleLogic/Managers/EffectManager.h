#pragma once
#include <memory>
#include <string>
#include <vector>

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

namespace Runtime::BattleLogic::Roles {
class AnimationObject;
}

namespace Runtime::BattleLogic::Managers {

namespace ManagerPart {
class CameraShake;
}

// The look of a hit: floating numbers for damage, critical hits, healing and shield absorption,
// floating skill names, a spark on every hit (a bigger one on a critical hit), the shield's
// flash, short heal and upgrade effects, the shake of the battlefield, and the impact of a blow
// (hit-stop, knock-back, a critical hit's flash). All of it is only shown: nothing here changes
// the fight's timing.
// Lives with the battle scene; usable once PreLoad has finished.
class EffectManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<EffectManager> {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "EffectManager")

    static constexpr float EffectSeconds = 1.0f;  // heal and upgrade
    static constexpr float HitSeconds = 0.3f;
    static constexpr float ShieldSeconds = 0.5f;
    // Height of a hit spark above a model's feet, in canvas units.
    static constexpr float HitHeight = 120.0f;
    static constexpr float FlashSeconds = 0.18f;
    // A critical hit shakes this many times as wide and long as a normal one.
    static constexpr float CriticalShake = 2.5f;
    static constexpr float CriticalScale = 1.5f;
    // Knock-back of a target, canvas units; a critical hit's is larger, a blocked one none.
    static constexpr float KnockBack = 24.0f, CriticalKnockBack = 46.0f;
    // Floating texts of one role stack upwards without touching: this far apart.
    static constexpr float StackPadding = 4.0f;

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
    // The moment a blow lands: both fighters hold their pose for the hit-stop, the target is
    // shoved back (unless the blow was blocked), a critical hit flashes the stage.
    void ShowImpact(Roles::AnimationObject& attacker, Roles::AnimationObject& target,
                    Data::ShowValueTypeEnum type, bool blocked);
    // Scaled seconds of the hit-stop; 0 turns it off.
    float HitStopSeconds() const { return hitStopSeconds; }
    void SetHitStopSeconds(float seconds) { hitStopSeconds = seconds; }

    Engine::FloatingNumber* NumberTemplate() const;
    Engine::FloatingNumber* SkillTemplate() const;
    ManagerPart::CameraShake* GetCameraShake() const;

  private:
    // A floating text of one role, kept while it shows so the next one stacks above it.
    struct Floating {
        Engine::Ref<Engine::FloatingNumber> number;
        Engine::Ref<Engine::SceneObject> role;
        float height = 0;
    };
    // Each kind of text has its own place on the body.
    enum class Spot { Blow, Heal, Shield, Skill };
    static Spot SpotOf(Data::ShowValueTypeEnum type);
    // Where the next text at `spot` over the role at `t` starts: raised above every text of
    // that role still showing.
    Engine::Vector3 StackedPosition(Engine::Transform& t, Spot spot, float height);
    void Track(Engine::FloatingNumber& number, Engine::Transform& t, float height);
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
    std::shared_ptr<Engine::ObjectTemplate> flashTemplate;
    std::vector<Floating> floating;
    float hitStopSeconds = 0.1f;
    Engine::Ref<ManagerPart::CameraShake> cameraShake;
    Engine::Ref<Engine::SceneObject> prototypes;
};

}  // namespace Runtime::BattleLogic::Managers
