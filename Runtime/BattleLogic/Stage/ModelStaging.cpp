/*
 * Measures a battle model, asks StageLayout for its place and writes that place to the model's
 * transform. The hero is staged first, because StandEnemy reads the hero's place and may change it
 * before placing the enemy from it.
 */
#include "Runtime/BattleLogic/Stage/ModelStaging.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Runtime::BattleLogic::Stage {

namespace {
constexpr const char* ShadowName = "Shadow";
constexpr const char* ShadowSprite = "GroundShadow";
}  // namespace

StageLayout::Place ModelStaging::StandHero(Engine::SceneObject& model) {
    const ModelExtent unscaled = ModelExtent::Measure(model);
    const StageLayout::Place place = StageLayout::PlaceHero(unscaled);
    Stand(model, place, unscaled);
    return place;
}

StageLayout::Place ModelStaging::StandEnemy(Engine::SceneObject& model, Engine::SceneObject* hero,
                                            StageLayout::Place& heroPlace) {
    const ModelExtent unscaled = ModelExtent::Measure(model);
    const ModelExtent heroUnscaled = heroPlace.Unscaled();
    const float scale = StageLayout::FightScale(heroUnscaled, unscaled);
    // Must run before PlaceEnemy, which takes both scale and free room from heroPlace. Without a
    // hero object, heroPlace keeps its old scale and the enemy starts from that.
    if (hero && scale != heroPlace.scale) {
        heroPlace = StageLayout::PlaceHero(heroUnscaled, scale);
        Stand(*hero, heroPlace, heroUnscaled);
    }
    const StageLayout::Place place = StageLayout::PlaceEnemy(unscaled, heroPlace);
    Stand(model, place, unscaled);
    return place;
}

void ModelStaging::Stand(Engine::SceneObject& model, const StageLayout::Place& place,
                         const ModelExtent& unscaled) {
    Engine::Transform& t = model.GetTransform();
    float pointX = 0;
    if (Engine::Transform* point = t.Parent())
        pointX = point->AnchoredPosition().x;
    // Canvas x becomes parent-relative: home -440 under a point at -300 gives -140.
    const float homeX = place.x - pointX;
    const Engine::Vector3 scale = t.LocalScale();
    // The sign of x is kept, so a mirrored model stays mirrored: -1 at scale 1.5 becomes -1.5.
    t.SetLocalScale({std::copysign(place.scale, scale.x), place.scale, scale.z});
    t.SetAnchoredPosition({homeX, 0});
    if (auto* animation = model.GetComponent<Roles::AnimationObject>())
        animation->SetStagePlace(homeX, place.extent);

    // The shadow lies under the body on the ground, drawn before every part of the model.
    if (model.Find(ShadowName) || unscaled.Width() <= 0)
        return;
    // Restaging finds the existing shadow and stops above. As a child it grows with the model,
    // hence the unscaled sizes.
    Engine::SceneObject& shadow = model.CreateChild(ShadowName);
    Engine::Transform& s = shadow.GetTransform();
    s.SetIsRect(true);
    s.SetAnchors({0.5f, 0}, {0.5f, 0});
    const float width = unscaled.Width() * 0.85f;
    // Width 200 gives a shadow 170 by 27.2.
    s.SetSizeDelta({width, std::clamp(width * 0.16f, 12.0f, 34.0f)});
    s.SetAnchoredPosition({(unscaled.front - unscaled.back) / 2, 0});
    auto& image = shadow.AddComponent<Engine::Image>();
    image.SetRaycastTarget(false);
    image.SetSpriteName(ShadowSprite);
    shadow.SetSiblingIndex(0);
}

}  // namespace Runtime::BattleLogic::Stage
