/*
 * Shows the visible side of combat: floating numbers and skill names, short-lived effect objects,
 * camera shake and the hit stop. PreLoad must finish first, as it fills the templates and finds
 * the shake component that the show methods use. ShowNumber picks a free place over the role,
 * spawns the text, tracks it and then styles it, which also starts the matching effect and shake.
 * Tracked texts are shared between numbers and skill names, so both kinds stack clear of each
 * other. Effects are instantiated under a transform and destroyed after a fixed time.
 */
#include "Runtime/BattleLogic/Managers/EffectManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/ManagerPart/CameraShake.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Stage/StageLayout.h"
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

// Hands the routine a reference instead of relying on this, so it can notice after each wait that
// the manager has been destroyed.
Engine::Routine EffectManager::PreLoad() {
    return PreLoadRoutine(Engine::Ref<EffectManager>(this));
}

Engine::Routine EffectManager::PreLoadRoutine(Engine::Ref<EffectManager> self) {
    Template loaded;
    // All loads deliver into the one local variable, which works because they run strictly one
    // after another and each result is stored before the next load starts.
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
        {"CriticalFlash", &EffectManager::flashTemplate},
    };
    // The member pointer in each entry says which field receives the template, so a further effect
    // of this kind needs only a field and a table row.
    for (const auto& effect : effects) {
        auto load = Utils::AssetsLoadUtil::LoadAssetSync<Engine::ObjectTemplate>(effect.first, take);
        co_await std::move(load);
        if (!self)
            co_return;
        self.Get()->*effect.second = std::move(loaded);
    }

    // The first spawn pays the spawner's set-up cost; do it off-screen now, not on the first hit.
    self->numberTemplate->Spawn({999, 999, 999}, 0).SetLifetime(0.5f);

    Engine::Transform* bgs = BackgroundLogic::BgManager::Instance().Bgs();
    if (!bgs)
        throw Engine::NullReferenceError("EffectManager: the background has no layer object to shake");
    Engine::SceneObject& layers = bgs->GetSceneObject();
    // An existing shake component is reused, so running PreLoad again does not put a second one on
    // the same layers.
    ManagerPart::CameraShake* shake = layers.GetComponent<ManagerPart::CameraShake>();
    self->cameraShake = shake ? shake : &layers.AddComponent<ManagerPart::CameraShake>();
}

// Turns a loaded template into a live but hidden instance whose FloatingNumber can spawn copies.
// Returns null if nothing was loaded or the instance has no such component.
Engine::FloatingNumber* EffectManager::KeepPrototype(const Template& loaded) {
    if (!loaded)
        return nullptr;
    // An inactive holder keeps the prototypes out of the frame: they never update or show.
    if (!prototypes) {
        // Created once and shared by the prototypes. It is a child of this manager's object and is
        // made inactive before a prototype is put under it.
        Engine::SceneObject& holder = Engine::World::Current().CreateObject("Templates", &GetSceneObject());
        holder.SetActive(false);
        prototypes = &holder;
    }
    Engine::SceneObject& copy = loaded->Instantiate(prototypes.Get());
    return copy.GetComponentInChildren<Engine::FloatingNumber>(true);
}

void EffectManager::ShowNumber(ShowValueTypeEnum type, int dis, Engine::Transform& rectTransform) {
    // The style enlarges a critical number only after it has spawned, so the larger height is
    // worked out here for the stacking.
    const float scale = type == ShowValueTypeEnum::CriticalDamage ? CriticalScale : 1.0f;
    const float height = static_cast<float>(numberTemplate->FontSize()) * scale;
    Engine::FloatingNumber& number =
        numberTemplate->Spawn(StackedPosition(rectTransform, SpotOf(type), height), dis);
    // Tracked only after its position has been computed; earlier, the number would count as an
    // obstacle to itself.
    Track(number, rectTransform, height);
    ShowNumberStyle(type, number, rectTransform);
}

// Normal and critical damage share the blow's place, as does any type without a case of its own.
EffectManager::Spot EffectManager::SpotOf(ShowValueTypeEnum type) {
    switch (type) {
        case ShowValueTypeEnum::Cure:
            return Spot::Heal;
        case ShowValueTypeEnum::Shield:
            return Spot::Shield;
        default:
            return Spot::Blow;
    }
}

// Works in canvas units and converts to world units on return. The result is the text's centre,
// while the stacking reckons with its lower edge, hence the half heights taken off and added back.
Engine::Vector3 EffectManager::StackedPosition(Engine::Transform& t, Spot spot, float height) {
    constexpr float unit = Engine::Transform::CanvasUnitsPerWorldUnit;
    const Engine::Vector3 feet = t.Position();
    const auto* model = t.GetSceneObject().GetComponent<Roles::AnimationObject>();
    const Stage::ModelExtent extent = model ? model->Extent() : Stage::ModelExtent{};
    // A negative x scale means the model faces the other way, so "behind" and "in front" swap
    // sides with it.
    const float forward = t.LocalScale().x < 0 ? -1.0f : 1.0f;
    // Each kind has its place: blows over the head's middle, a heal behind it, a shield's
    // absorption in front, a skill's name lower on the body.
    const float side = std::max(0.3f * extent.Width(), 70.0f) * forward;
    float dx = 0, up = 0.72f;
    switch (spot) {
        case Spot::Heal:
            dx = -side, up = 0.55f;
            break;
        case Spot::Shield:
            dx = side, up = 0.55f;
            break;
        case Spot::Skill:
            up = 0.38f;
            break;
        case Spot::Blow:
            break;
    }
    // Keeps the text's centre at least 120 units inside either edge of the stage, even for a role
    // standing at the border.
    const float x = std::clamp(feet.x * unit + dx, -Stage::StageLayout::HalfWidth + 120,
                               Stage::StageLayout::HalfWidth - 120);
    // For a blow on a model whose top is 400, above HitHeight, with feet at 0 and a text height of
    // 60, the lower edge is 400 * 0.72 - 30 = 258. HitHeight stands in for models that are lower
    // or have no extent.
    float bottom = feet.y * unit + std::max(extent.top, HitHeight) * up - height / 2;
    // Above every text of this role still showing. All of them rise on one curve, the
    // younger faster, so texts that start apart stay apart.
    std::erase_if(floating, [](const Floating& f) { return !f.number || !f.role; });
    // One pass is enough in any order, because the highest top wins. A text centred at 288 with
    // height 60 ends at 318, so the new one starts no lower than 318 plus StackPadding. Current
    // positions are read, since the texts move.
    for (const Floating& f : floating) {
        if (f.role.Get() != &t.GetSceneObject())
            continue;
        const float top = f.number->GetTransform().Position().y * unit + f.height / 2;
        bottom = std::max(bottom, top + StackPadding);
    }
    return {x / unit, (bottom + height / 2) / unit, feet.z};
}

// Holds references only and does not keep the text alive. Entries whose text or role is gone are
// dropped at the next StackedPosition call.
void EffectManager::Track(Engine::FloatingNumber& number, Engine::Transform& t, float height) {
    floating.push_back({Engine::Ref<Engine::FloatingNumber>(&number),
                        Engine::Ref<Engine::SceneObject>(&t.GetSceneObject()), height});
}

// Sets the look of a number already spawned and starts what goes with it. Only the two damage
// types shake the camera; an unlisted type keeps the template's look.
void EffectManager::ShowNumberStyle(ShowValueTypeEnum type, Engine::FloatingNumber& number,
                                    Engine::Transform& rectTransform) {
    switch (type) {
        case ShowValueTypeEnum::Damage:
            cameraShake->StartShake();
            number.SetColor({1, 1, 1, 1});
            ShowHit(rectTransform, false);
            break;
        case ShowValueTypeEnum::CriticalDamage:
            cameraShake->StartShake(CriticalShake);
            ShowHit(rectTransform, true);
            number.SetColor({1, 0, 0, 1});
            number.SetTextAfter(" !");
            number.SetScale(CriticalScale);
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

// The label is spawned without a value and carries the name as its leading text. It is tracked
// like a number, so damage shown while it is visible is placed above it.
void EffectManager::ShowSkill(Engine::Transform& t, const std::string& skillName) {
    const float height = static_cast<float>(skillTemplate->FontSize());
    Engine::FloatingNumber& label = skillTemplate->Spawn(StackedPosition(t, Spot::Skill, height));
    label.SetTextBefore(skillName);
    Track(label, t, height);
}

void EffectManager::ShowHeal(Engine::Transform& t) {
    ShowEffect(healTemplate, t, {0, -15, 0}, EffectSeconds);
}

void EffectManager::ShowUpgrade(Engine::Transform& t) {
    ShowEffect(upgradeTemplate, t, {0, -15, 0}, EffectSeconds);
}

// Without a model, or with one of no height, the spark falls back to HitHeight on the role's own
// axis.
void EffectManager::ShowHit(Engine::Transform& t, bool critical) {
    // The spark bursts at the front of the chest, where the blow lands. The effect hangs on
    // the model, so its place is in the model's own units.
    Engine::Vector3 at{0, HitHeight, 0};
    if (const auto* model = t.GetSceneObject().GetComponent<Roles::AnimationObject>();
        model && model->Extent().Height() > 0) {
        // Dividing by the scale cancels the one the parent applies: with scale 2 and top 400 the
        // local y is 400 * 0.5 / 2 = 100, which shows at 200, half the height. The floor of 0.01
        // prevents a division by zero. A mirrored model mirrors its children, so x needs no sign
        // here.
        const float scale = std::max(0.01f, std::abs(t.LocalScale().y));
        at = {model->Extent().front * 0.35f / scale, model->Extent().top * 0.5f / scale, 0};
    }
    ShowEffect(critical ? criticalHitTemplate : hitTemplate, t, at, HitSeconds);
}

void EffectManager::ShowShield(Engine::Transform& t) {
    ShowEffect(shieldTemplate, t, {0, 0, 0}, ShieldSeconds);
}

// Both sides get the same stop time, but only the target can be knocked back. A block outranks a
// critical hit: the knock-back is then 0, though the flash still appears.
void EffectManager::ShowImpact(Roles::AnimationObject& attacker, Roles::AnimationObject& target,
                               ShowValueTypeEnum type, bool blocked) {
    const bool critical = type == ShowValueTypeEnum::CriticalDamage;
    attacker.Impact(hitStopSeconds, 0);
    target.Impact(hitStopSeconds, blocked ? 0 : critical ? CriticalKnockBack : KnockBack);
    // A missing flash template is simply skipped, whereas ShowEffect would throw for it.
    if (!critical || !flashTemplate)
        return;
    // The flash covers the whole stage: it hangs on the canvas the models stand on.
    Engine::Transform* stage = &target.GetTransform();
    while (stage->Parent() && !stage->IsCanvasRoot()) stage = stage->Parent();
    ShowEffect(flashTemplate, *stage, {0, 0, 0}, FlashSeconds);
}

// The copy becomes a child of t, so it moves and scales with it, and at is a local position. A
// missing template throws before anything is created.
void EffectManager::ShowEffect(const Template& effect, Engine::Transform& t, Engine::Vector3 at,
                               float seconds) {
    if (!effect)
        throw Engine::NullReferenceError("EffectManager: the effect template is not loaded");
    Engine::SceneObject& copy = effect->Instantiate(&t.GetSceneObject());
    copy.GetTransform().SetLocalPosition(at);
    // Destruction is scheduled at once, so callers neither keep nor release the effect.
    Engine::World::Current().Destroy(copy, seconds);
}

Engine::FloatingNumber* EffectManager::NumberTemplate() const {
    return numberTemplate.Get();
}

Engine::FloatingNumber* EffectManager::SkillTemplate() const {
    return skillTemplate.Get();
}

// Null until the last step of PreLoad, which sets the shake after all templates.
ManagerPart::CameraShake* EffectManager::GetCameraShake() const {
    return cameraShake.Get();
}

}  // namespace Runtime::BattleLogic::Managers
