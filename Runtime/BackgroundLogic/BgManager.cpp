/*
 * Finds the background's scene objects once at creation, then places the landscape for home or
 * battle, starts and stops its scrolling, and slides a defeated enemy's body off the screen. Init
 * has to run first, because methods such as Transition and LoadBgGroup use the references it fills
 * without testing them. StopBg and ResumeBg flip canMove and pass it to the layers, and OnUpdate
 * reads the same flag, so the body halts together with the ground. battleLowered records how far
 * the layers sit below their battle position, and every method here that places them updates it.
 */
#include "Runtime/BackgroundLogic/BgManager.h"

#include "Runtime/BackgroundLogic/LoopingBackground.h"
#include "Runtime/BattleLogic/Managers/ManagerPart/CameraShake.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/assets/SpriteSheetAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(Runtime::BackgroundLogic::BgManager)

namespace Runtime::BackgroundLogic {

namespace {

// Scene objects count from 1 (bg1 to bg5), while images and sprite indices count from 0, so bg1
// shows sprite 0.
constexpr int LayerCount = 5;

Engine::SceneObject& Require(Engine::SceneObject& from, const std::string& path) {
    Engine::SceneObject* found = from.Find(path);
    if (!found)
        throw Engine::NullReferenceError("BgManager: the background has no object '" + path + "'");
    return *found;
}

template <class T>
T& RequireComponent(Engine::SceneObject& object) {
    T* found = object.GetComponent<T>();
    if (!found)
        throw Engine::NullReferenceError("BgManager: '" + object.Name() + "' has no " +
                                         std::string(Engine::TypeName<T>()));
    return *found;
}

void SetLayerRecursive(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (auto& child : object.Children()) SetLayerRecursive(*child, layer);
}

}  // namespace

void BgManager::OnCreated() {
    Init();
}

void BgManager::Init() {
    canvas = GetSceneObject().GetComponentInChildren<Engine::Canvas>(true);
    Engine::SceneObject& layers = Require(GetSceneObject(), BgsPath);
    bgs = &layers;
    images.clear();
    loopingBackgrounds.clear();
    for (int i = 1; i <= LayerCount; ++i) {
        Engine::SceneObject& layer = Require(layers, "bg" + std::to_string(i));
        images.emplace_back(&RequireComponent<Engine::Image>(layer));
        if (i >= 2)
            loopingBackgrounds.emplace_back(&RequireComponent<LoopingBackground>(layer));
    }
    // The last layer pushed is bg5, so the body's speed follows that layer: a scroll speed of 50
    // gives 200 units per second. It is read once here, and a later SetScrollSpeed on the layer
    // does not change it.
    moveSpeed = 4 * loopingBackgrounds.back()->ScrollSpeed();

    Engine::SceneObject& walker = Require(GetSceneObject(), RolePath);
    role = &walker;
    auto walk = Engine::TweenSystem::MakeLocalMoveX(walker, 1130, 20);
    walk->SetEase(Engine::Ease::Linear);
    // The second move has zero duration, so the walker jumps back to x -100 instead of walking
    // back before the next round.
    Engine::TweenSystem::Sequence(walker)
        .Append(std::move(walk))
        .Append(Engine::TweenSystem::MakeLocalMoveX(walker, -100, 0))
        .SetLoops(-1, Engine::LoopType::Restart);
}

void BgManager::SetRole(const std::string& key) {
    Engine::SceneObject& holder = *role;
    // The old models go before the new one is loaded under the same holder; in the other order
    // this loop would destroy the new copy too.
    for (auto& child : holder.Children()) Engine::World::Current().Destroy(*child);
    Engine::Ref<Engine::SceneObject> copy = Utils::AssetsLoadUtil::LoadSceneObject(key, "", &holder);
    SetLayerRecursive(*copy, holder.Layer());
    Engine::Ref<BattleLogic::Roles::AnimationObject> animation =
        copy->GetComponent<BattleLogic::Roles::AnimationObject>();
    animation->PlayAnimation(BattleLogic::Roles::AnimationState::Run);
}

std::shared_ptr<Engine::SpriteAsset> BgManager::LoadSprite(int index, BgEnum e) {
    // Each landscape is one sheet "bg{n}" whose sprites are its layers "bg{n}_{index}".
    const std::string sheetName = "bg" + std::to_string(static_cast<int>(e) + 1);
    // For an enum value of 0 and index 3 this gives sheet "bg1" and sprite "bg1_3".
    const std::string spriteName = sheetName + "_" + std::to_string(index);
    if (auto sheet = Utils::AssetsLoadUtil::LoadAsset<Engine::SpriteSheetAsset>(sheetName)) {
        for (auto& sprite : sheet->Sprites)
            if (sprite->Name() == spriteName)
                return sprite;
    }
    // A missing sheet and a sheet without the sprite both end here, and the caller gets null.
    Engine::Debug::LogError("BgManager: no sprite '" + spriteName + "'");
    return nullptr;
}

void BgManager::LoadBgGroup(BgEnum e) {
    bgGroup = e;
    for (int i = 0; i < LayerCount; ++i) images.at(static_cast<std::size_t>(i))->SetSprite(LoadSprite(i, e));
}

void BgManager::Transition() {
    canvas->SetSortingLayerName("Ui");
    canvas->SetSortingOrder(100);
}

void BgManager::Bg() {
    canvas->SetSortingLayerName("bg");
    canvas->SetSortingOrder(0);
}

void BgManager::StopBg() {
    if (!canMove)
        return;
    canMove = false;
    SetBgMove();
}

void BgManager::ResumeBg() {
    if (canMove)
        return;
    canMove = true;
    SetBgMove();
}

// Works on names: bg3, bg4 and bg5 take over canMove, while any layer with a 2 in its name keeps
// its own flag.
void BgManager::SetBgMove() {
    // The farthest layer ("bg2") drifts even while the ground stands still.
    for (auto& layer : loopingBackgrounds)
        if (layer->GetSceneObject().Name().find('2') == std::string::npos)
            layer->SetCanMove(canMove);
}

void BgManager::StopShake() {
    if (auto* shake = bgs->GetComponent<BattleLogic::Managers::ManagerPart::CameraShake>())
        shake->StopShake();
}

void BgManager::ShowBattleMode() {
    StopShake();
    bgs->GetTransform().SetAnchoredPosition({0, BattleLift});
    // The position above is absolute, so any earlier lowering is gone and has to be forgotten, or
    // the next LowerBattleView would add it back.
    battleLowered = 0;
    role->SetActive(false);
}

void BgManager::LowerBattleView(float by) {
    if (!bgs)
        return;
    StopShake();
    Engine::Transform& t = bgs->GetTransform();
    // Undoes the previous lowering before applying the new one, so calls do not add up. From y
    // 400, lowering by 100 gives 300, then by 150 gives 300 + 100 - 150 = 250, and by 0 returns to
    // 400.
    t.SetAnchoredPosition({t.AnchoredPosition().x, t.AnchoredPosition().y + battleLowered - by});
    battleLowered = by;
}

void BgManager::ResetBg() {
    StopShake();
    bgs->GetTransform().SetAnchoredPosition({0, 0});
    battleLowered = 0;
    role->SetActive(true);
}

void BgManager::SetDeadEnemy(Engine::Ref<BattleLogic::Roles::Role> enemy) {
    deadEnemy = std::move(enemy);
}

Engine::Ref<BattleLogic::Roles::Role> BgManager::DeadEnemy() const {
    return deadEnemy;
}

Engine::Canvas* BgManager::GetCanvas() const {
    return canvas.Get();
}

Engine::Transform* BgManager::Bgs() const {
    return bgs ? &bgs->GetTransform() : nullptr;
}

Engine::SceneObject* BgManager::RoleObject() const {
    return role.Get();
}

void BgManager::OnUpdate() {
    if (!deadEnemy || !canMove)
        return;
    // The body may have been destroyed elsewhere (a scene change) before it left the view.
    Engine::SceneObject* body = deadEnemy->GetSceneObject();
    if (!body || body->IsDestroyMarked())
        return;
    Engine::Transform& transform = body->GetTransform();
    Engine::Vector2 position = transform.AnchoredPosition();
    position.x -= moveSpeed * Engine::Time::DeltaTime();
    transform.SetAnchoredPosition(position);
    if (position.x < DeadEnemyLimitX) {
        // Dispose comes before Reset because it is called through this reference; once cleared,
        // OnUpdate returns at its first test.
        deadEnemy->Dispose();
        deadEnemy.Reset();
    }
}

}  // namespace Runtime::BackgroundLogic
