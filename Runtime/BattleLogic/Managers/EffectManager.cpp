/*
 * Shows battle feedback by spawning copies of templates that PreLoad must have loaded first.
 * ShowNumber spawns a floating number at the target, and ShowNumberStyle then colours it by type
 * and starts the matching hit, heal or shield effect, plus a shake for damage. Numbers and skill
 * names come from two prototypes kept on an inactive object, while the other effects are
 * instantiated whole by ShowEffect under the target and destroyed after a set time.
 */
#include "Runtime/BattleLogic/Managers/EffectManager.h"

#include <utility>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/ManagerPart/CameraShake.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingNumber.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::EffectManager)

namespace Runtime::BattleLogic::Managers {

using Data::ShowValueTypeEnum;
using Template = std::shared_ptr<Engine::ObjectTemplate>;

// Hands the static coroutine a Ref instead of letting a member coroutine hold this, so a manager
// destroyed during loading is noticed after each wait.
Engine::Routine EffectManager::PreLoad() {
    return PreLoadRoutine(Engine::Ref<EffectManager>(this));
}

Engine::Routine EffectManager::PreLoadRoutine(Engine::Ref<EffectManager> self) {
    Template loaded;
    auto take = [&loaded](Template t) { loaded = std::move(t); };

    // Routines are built before their co_await: g++ 12 mishandles temporaries inside one.
    auto load1 = Utils::AssetsLoadUtil::LoadAssetSync<Engine::ObjectTemplate>("Damage Number", take);
    co_await std::move(load1);
    if (!self)
        co_return;
    self->numberTemplate = self->KeepPrototype(loaded);

    auto load2 = Utils::AssetsLoadUtil::LoadAssetSync<Engine::ObjectTemplate>("SkillShow", take);
    co_await std::move(load2);
    if (!self)
        co_return;
    self->skillTemplate = self->KeepPrototype(loaded);

    // The effects spawned whole, each by its address.
    static constexpr std::pair<const char*, Template EffectManager::*> effects[] = {
        {"HealEffect", &EffectManager::healTemplate},
        {"UpgradeEffect", &EffectManager::upgradeTemplate},
        {"HitEffect", &EffectManager::hitTemplate},
        {"CriticalHitEffect", &EffectManager::criticalHitTemplate},
        {"ShieldEffect", &EffectManager::shieldTemplate},
    };
    for (const auto& effect : effects) {
        auto load = Utils::AssetsLoadUtil::LoadAssetSync<Engine::ObjectTemplate>(effect.first, take);
        co_await std::move(load);
        if (!self)
            co_return;
        // Moving leaves loaded null, so this template doesn't carry over into the next round.
        self.Get()->*effect.second = std::move(loaded);
    }

    // The first spawn pays the spawner's set-up cost; do it off-screen now, not on the first hit.
    self->numberTemplate->Spawn({999, 999, 999}, 0).SetLifetime(0.5f);

    // The background must have its layer object by the end of the loads; until this step is done,
    // cameraShake is null and damage numbers can't be shown.
    Engine::Transform* bgs = BackgroundLogic::BgManager::Instance().Bgs();
    if (!bgs)
        throw Engine::NullReferenceError("EffectManager: the background has no layer object to shake");
    Engine::SceneObject& layers = bgs->GetSceneObject();
    // A shake already on the layer object is reused: two would each remember a start position and
    // overwrite the other's movement.
    ManagerPart::CameraShake* shake = layers.GetComponent<ManagerPart::CameraShake>();
    self->cameraShake = shake ? shake : &layers.AddComponent<ManagerPart::CameraShake>();
}

// Returns null for a missing template. Otherwise the result points into the copy made here, which
// has to stay alive as long as anything is spawned from it.
Engine::FloatingNumber* EffectManager::KeepPrototype(const Template& loaded) {
    if (!loaded)
        return nullptr;
    // An inactive holder keeps the prototypes out of the frame: they never update or show.
    if (!prototypes) {
        Engine::SceneObject& holder = Engine::World::Current().CreateObject("Templates", &GetSceneObject());
        // Switched off before the first copy goes under it, so a prototype is never active even
        // for a moment.
        holder.SetActive(false);
        prototypes = &holder;
    }
    Engine::SceneObject& copy = loaded->Instantiate(prototypes.Get());
    return copy.GetComponentInChildren<Engine::FloatingNumber>(true);
}

void EffectManager::ShowNumber(ShowValueTypeEnum type, int dis, Engine::Transform& rectTransform) {
    Engine::FloatingNumber& number = numberTemplate->Spawn(rectTransform.Position(), dis);
    ShowNumberStyle(type, number, rectTransform);
}

void EffectManager::ShowNumberStyle(ShowValueTypeEnum type, Engine::FloatingNumber& number,
                                    Engine::Transform& rectTransform) {
    // A critical hit of 250 reads "250 !" in red at scale 1.2, and a cure of 40 reads "+40" in
    // green. A type without a case keeps the spawned look and gets no effect.
    switch (type) {
        case ShowValueTypeEnum::Damage:
            cameraShake->StartShake();
            number.SetColor({1, 1, 1, 1});
            ShowHit(rectTransform, false);
            break;
        case ShowValueTypeEnum::CriticalDamage:
            cameraShake->StartShake();
            ShowHit(rectTransform, true);
            number.SetColor({1, 0, 0, 1});
            number.SetTextAfter(" !");
            number.SetScale(1.2f);
            break;
        case ShowValueTypeEnum::Cure:
            number.SetColor({0, 1, 0, 1});
            number.SetTextBefore("+");
            ShowHeal(rectTransform);
            break;
        case ShowValueTypeEnum::Shield:
            number.SetColor({0.5f, 0.5f, 0.5f, 1});
            ShowShield(rectTransform);
            break;
        default:
            break;
    }
}

// The name goes in as leading text, since this spawn is given no number.
void EffectManager::ShowSkill(Engine::Transform& t, const std::string& skillName) {
    skillTemplate->Spawn(t.Position()).SetTextBefore(skillName);
}

void EffectManager::ShowHeal(Engine::Transform& t) {
    ShowEffect(healTemplate, t, {0, -15, 0}, EffectSeconds);
}

void EffectManager::ShowUpgrade(Engine::Transform& t) {
    ShowEffect(upgradeTemplate, t, {0, -15, 0}, EffectSeconds);
}

void EffectManager::ShowHit(Engine::Transform& t, bool critical) {
    // The spark bursts at the chest of the model, where the blow lands.
    ShowEffect(critical ? criticalHitTemplate : hitTemplate, t, {0, HitHeight, 0}, HitSeconds);
}

void EffectManager::ShowShield(Engine::Transform& t) {
    ShowEffect(shieldTemplate, t, {0, 0, 0}, ShieldSeconds);
}

void EffectManager::ShowEffect(const Template& effect, Engine::Transform& t, Engine::Vector3 at,
                               float seconds) {
    // An effect asked for before PreLoad has reached its template ends here.
    if (!effect)
        throw Engine::NullReferenceError("EffectManager: the effect template is not loaded");
    // The copy is a child of the target, so it moves along with it and the offset counts from the
    // target's origin. The delayed Destroy below removes it, so callers keep no handle.
    Engine::SceneObject& copy = effect->Instantiate(&t.GetSceneObject());
    copy.GetTransform().SetLocalPosition(at);
    Engine::World::Current().Destroy(copy, seconds);
}

Engine::FloatingNumber* EffectManager::NumberTemplate() const {
    return numberTemplate.Get();
}

Engine::FloatingNumber* EffectManager::SkillTemplate() const {
    return skillTemplate.Get();
}

ManagerPart::CameraShake* EffectManager::GetCameraShake() const {
    return cameraShake.Get();
}

}  // namespace Runtime::BattleLogic::Managers
