/*
 * Creates the two fighters of a battle scene and answers who acts, who opposes and whether one is
 * dead. LoadAll gathers model templates and enemy configs and has to finish before LoadEnemy looks
 * up an id. InitPlayerRole builds the hero from a save or from the current profession; for a saved
 * run, Reload has to come before it. An UpdateRole event then resets the hero and brings in the
 * next enemy, scaled by layer, level and tier. A replaced enemy is kept until its scene object is
 * gone. New fighters are announced to the UI by messages.
 */
#include "Runtime/BattleLogic/Managers/RoleManager.h"

#include <cstdio>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/BattleLogic/Stage/ModelStaging.h"
#include "Runtime/Data/ModelKey.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/IntMath.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

namespace Runtime::BattleLogic::Managers {

using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using Extensions::RoleExtensions;
using BattleUIType = UIEventDefine::InBattleUI::BattleUIType;
using Quenda::Toolkit::EventUtils::TypeEventSystem;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using Utils::AssetsLoadUtil;
using Utils::LogUtil;

RoleManager::RoleManager() = default;
RoleManager::~RoleManager() = default;

// The two points found here are parents for the models and also tell InstantiateModel which side a
// model stands on.
void RoleManager::OnCreated() {
    auto& world = Engine::World::Current();
    playerParent = world.FindObject("GameCanvas/PlayerPoint");
    enemyParent = world.FindObject("GameCanvas/EnemyPoint");
    TypeEventSystem::Instance().Subscribe<BattleEvent::BattleOutEvent>(*this, &RoleManager::OnBattleOut);
}

void RoleManager::OnDestroyed() {
    if (playerRole)
        playerRole->Dispose();
    if (enemy)
        enemy->Dispose();
    // Replaced enemies whose objects had not gone at the last pruning are still owned here and
    // need their Dispose as well.
    for (auto& former : formerEnemies) former->Dispose();
}

Engine::Routine RoleManager::LoadAll() {
    // Loading is spread over time, so the callbacks check this Ref and drop an asset that arrives
    // after the manager is gone.
    Engine::Ref<RoleManager> self(this);
    LogUtil::Log<RoleManager>("加载..");
    // Routines are built before their co_await: g++ 12 mishandles temporaries inside one.
    auto load = AssetsLoadUtil::LoadAllAssetSync<Engine::ObjectTemplate>(
        "Unit000", [self](std::shared_ptr<Engine::ObjectTemplate> model) {
            if (self)
                self->entities.push_back(std::move(model));
        });
    co_await std::move(load);
    auto load2 = AssetsLoadUtil::LoadAllAssetSync<Data::EnemyConfig>(
        "Enemy1", [self](std::shared_ptr<Engine::DataAsset<Data::EnemyConfig>> config) {
            // A missing config is reported and skipped, so enemiesData holds loaded configs and
            // loading goes on.
            if (!config)
                Engine::Debug::LogAssertion("config != null");
            if (self && config)
                self->enemiesData.push_back(config->Value);
        });
    co_await std::move(load2);
    LogUtil::Log<RoleManager>("完成!");
}

// Makes a model and places it by its parent. The hero's place is kept in heroPlace and handed to
// the staging of later enemies, so the hero has to be made first. Under another parent, or none,
// the model is not staged. A key without a template throws.
Engine::SceneObject& RoleManager::InstantiateModel(const std::string& key, const std::string& name,
                                                   Engine::SceneObject* parent) {
    Engine::Ref<Engine::SceneObject> model = AssetsLoadUtil::LoadSceneObject(key, name, parent);
    if (!model)
        throw Engine::NullReferenceError("RoleManager: no model template at " + key);
    if (parent && parent == playerParent.Get())
        heroPlace = Stage::ModelStaging::StandHero(*model);
    else if (parent && parent == enemyParent.Get())
        Stage::ModelStaging::StandEnemy(*model, playerRole ? playerRole->GetSceneObject() : nullptr,
                                        heroPlace);
    return *model;
}

void RoleManager::InitPlayerRole() {
    auto& uiShow = UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage;
    // A run resumes when both property maps and the model key were read back; if one is missing, a
    // new hero is made from the profession. The restored values are set directly, without the
    // calculation for a new hero.
    if (saveCurrent && saveOrigin && !savePlayerModel.empty()) {
        auto& model = InstantiateModel(savePlayerModel, "Player", playerParent.Get());
        playerRole = std::make_unique<Roles::PlayerRole>(model);
        playerRole->AnimationControl->PlayAnimation(Roles::AnimationState::Run);
        for (auto& [property, value] : *saveCurrent)
            RoleExtensions::SetCurrentProperty(*playerRole, property, value);
        for (auto& [property, value] : *saveOrigin)
            RoleExtensions::SetOriginProperty(*playerRole, property, value);
    } else {
        auto config = GameLogic::Managers::UserManager::Instance().CreateCurrentProfessionDataCalculate();
        auto& model = InstantiateModel(config.modelKey, "Player", playerParent.Get());
        playerRole = std::make_unique<Roles::PlayerRole>(model);
        // Kept for Save, so that a resumed run can build the same model again.
        savePlayerModel = config.modelKey;
        for (const auto& data : config.propertyConfigs)
            RoleExtensions::InitProperty(*playerRole, data.propertyEnum, data.value);
        // The starting beans are handed out on the new-hero path and not again on resuming.
        BattlePlayerManager::Instance().AddPlayerProperty(config.beans);
    }
    Engine::Ref<Roles::Role> hero(playerRole.get());
    uiShow(BattleUIType::BindingUi, hero);
    uiShow(BattleUIType::UpdateRoleInfo, hero);
}

void RoleManager::OnBattleOut(const BattleEvent::BattleOutEvent& m) {
    if (m.BattleOutType != BattleEvent::BattleOutEvent::BattleOutEnum::UpdateRole)
        return;
    if (playerRole)
        playerRole->ResetProperty();
    // The pointer form of any_cast gives null when the payload has another type, which is turned
    // into an error here before an enemy is loaded.
    const auto* ids = std::any_cast<std::vector<int>>(&m.Ob);
    if (!ids)
        throw Engine::InvalidOperationError("RoleManager: UpdateRole carries no list of enemy ids");
    LoadEnemy(*ids);
}

// Growth comes in whole steps: a value of 5 for each 3 layers gives 0 at layer 2 and 5 * 2 = 10 at
// layer 7. A step of 0 layers is read as 1, which avoids a division by zero and grows on each
// layer.
int RoleManager::ParseAddValue(const Data::RoleProperty::AddValue& addValue, int current) {
    const int u = addValue.upgradeLayer == 0 ? 1 : addValue.upgradeLayer;
    return Engine::IntMath::Mul(addValue.upgradeValue, current / u);
}

// Draws one of the ids, sets up its model and replaces the current enemy, then gives the new one
// its scaled properties and skills before the UI is told. An empty list or an unknown id throws
// before the current enemy is touched.
void RoleManager::LoadEnemy(const std::vector<int>& ids) {
    if (ids.empty())
        throw Engine::InvalidOperationError("RoleManager: a fight node without enemy ids");
    const int id = ids[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(ids.size())))];
    const Data::EnemyConfig& config = GetDataOfId(id);

    // An enemy that names its model is always drawn as itself; the others keep the random draw.
    Engine::SceneObject& model = config.modelKey.empty()
                                     ? GenerateRandomRole()
                                     : InstantiateModel(config.modelKey, "Enemy", enemyParent.Get());
    // It enters from beyond the right edge and runs to its place.
    if (auto* animation = model.GetComponent<Roles::AnimationObject>())
        model.GetTransform().SetAnchoredPosition({animation->HomeX() + Roles::EnemyRole::RunInDistance, 0});
    auto& battle = BattleManager::Instance();
    // Layers count from 1 here, which lets the last one be compared with the number of nodes: with
    // 10 nodes, a current layer of 9 becomes 10 and is the boss.
    const int layer = battle.CurrentLayer() + 1;
    char line[96];
    std::snprintf(line, sizeof line, "加载第%d个敌人,id:%d", layer, config.id);
    LogUtil::Log<RoleManager>(line);

    PruneFormerEnemies();
    // The old role outlives its replacement because its model may still be in the scene. It is
    // moved aside before enemy is assigned, as the assignment would otherwise delete it.
    if (enemy)
        formerEnemies.push_back(std::move(enemy));
    enemy = std::make_unique<Roles::EnemyRole>(model);
    enemyName = config.enemyName;
    enemyInfo = config.info;

    const Data::LevelData& level = battle.LevelData();
    const Data::TierRules& rules = battle.Rules();
    // A tier's strength on top of the level's; the boss is the level's last node.
    const bool boss = layer == static_cast<int>(level.levelNodes.size());
    const int tierPercent = boss ? Data::TierRules::Scale(rules.enemyPercent, rules.bossPercent) : rules.enemyPercent;
    for (const auto& p : config.propertyConfigs) {
        const int base = Engine::IntMath::Add(p.value, ParseAddValue(p.config, layer));
        // Multiplying before dividing keeps the fraction of the percentage. A value of 40 with a
        // growth of 10 is 50, and a correction of 120 makes it 120 * 50 / 100 = 60; dividing first
        // would leave 50.
        const int leveled = Engine::IntMath::Mul(level.difficultyCorrectionProperty, base) / 100;
        RoleExtensions::InitProperty(*enemy, p.propertyEnum,
                                     tierPercent == 100 ? leveled : Data::TierRules::Scale(leveled, tierPercent));
    }
    auto& skills = SkillManager::Instance();
    for (const auto& s : config.skillConfigs) {
        const int n = Engine::IntMath::Add(Engine::IntMath::Add(level.difficultyCorrectionSkill, rules.enemySkillLevels),
                                           ParseAddValue(s.config, layer));
        // The loop runs n + 1 times, so a skill without any bonus is still learned once and one
        // with n = 2 three times. A negative n leaves the skill out.
        for (int i = 0; i <= n; ++i) skills.LearnSkill(*enemy, skills.GetSkillData(s.skillId));
    }
    Engine::Ref<Roles::Role> created(enemy.get());
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::BindingUi, created);
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::UpdateRoleInfo, created);
}

// Lets go of replaced enemies whose scene object is gone or marked for destruction; the others
// stay until a later enemy is loaded.
void RoleManager::PruneFormerEnemies() {
    std::erase_if(formerEnemies, [](const std::unique_ptr<Roles::EnemyRole>& former) {
        Engine::SceneObject* object = former->GetSceneObject();
        return object == nullptr || object->IsDestroyMarked();
    });
}

// Returns a reference into enemiesData, so it must not be held across changes to that list. The
// first config with the id wins if there are duplicates, and an unknown id is logged and thrown.
const Data::EnemyConfig& RoleManager::GetDataOfId(int id) const {
    for (const auto& config : enemiesData)
        if (config.id == id)
            return config;
    LogUtil::Log(std::to_string(id) + "不存在此id敌人配置", Engine::LogType::Error);
    throw Engine::KeyNotFoundError(std::to_string(id) + "不存在此id敌人配置");
}

// The result is the upper limit, itself excluded, for the model numbers GenerateRandomRole draws.
// Templates that failed to load are skipped.
int RoleManager::EnemyModelCount() const {
    std::vector<std::string> keys;
    keys.reserve(entities.size());
    for (const auto& model : entities)
        if (model)
            keys.push_back(model->Name());
    return Data::ModelKey::UnbrokenCount(keys);
}

// Picks a side of the hero's model number b and draws from it, so that b itself is left out. With
// 5 models and b = 2, side 0 gives 0 or 1 and side 1 gives 3 or 4; with b = 0 the draw moves to
// side 1, with b = 4 to side 0.
Engine::SceneObject& RoleManager::GenerateRandomRole() {
    int side = Engine::Random::Range(0, 2);
    const int b = GameLogic::Managers::UserManager::Instance().CurrentModelId();
    const int count = EnemyModelCount();
    // A hero at either end of the model range leaves only one side to draw from.
    if (side == 1 && b + 1 >= count)
        side = 0;
    if (side == 0 && b <= 0)
        side = 1;
    const int c = side == 1 ? Engine::Random::Range(b + 1, count) : Engine::Random::Range(0, b);
    return InstantiateModel(Data::ModelKey::Of(c), "Enemy", enemyParent.Get());
}

// The hero gets the current enemy; any other argument, null and a replaced enemy included, gets
// the hero. The Ref is empty if that role does not exist yet.
Engine::Ref<Roles::Role> RoleManager::GetOtherRole(const Roles::Role* role) const {
    if (role && role == playerRole.get())
        return Engine::Ref<Roles::Role>(enemy.get());
    return Engine::Ref<Roles::Role>(playerRole.get());
}

// A role that does not exist counts as not dead, so this is false before the fighters are made.
bool RoleManager::IsFightOver() const {
    return (playerRole && RoleExtensions::IsDead(*playerRole)) || (enemy && RoleExtensions::IsDead(*enemy));
}

bool RoleManager::IsBattleTurn() const {
    auto* turns = TurnManager::Current();
    return turns && turns->IsBattleTurn();
}

// Outside a battle turn this logs an error but still answers: the enemy, unless the turn type is
// the player's. Without a turn manager it is the enemy too.
Engine::Ref<Roles::Role> RoleManager::GetActionRole() const {
    if (!IsBattleTurn())
        LogUtil::EditorLog("GetActionRole called but not battle turn", Engine::LogType::Error);
    auto* turns = TurnManager::Current();
    if (turns && turns->CurrentTurnType() == TurnManager::TurnType::Player)
        return Engine::Ref<Roles::Role>(playerRole.get());
    return Engine::Ref<Roles::Role>(enemy.get());
}

// The mirror of GetActionRole, with the hero as the answer when it is not the player's turn or
// there is no turn manager.
Engine::Ref<Roles::Role> RoleManager::GetOtherActionRole() const {
    if (!IsBattleTurn())
        LogUtil::EditorLog("GetActionRole called but not battle turn", Engine::LogType::Error);
    auto* turns = TurnManager::Current();
    if (turns && turns->CurrentTurnType() == TurnManager::TurnType::Player)
        return Engine::Ref<Roles::Role>(enemy.get());
    return Engine::Ref<Roles::Role>(playerRole.get());
}

Engine::Ref<Roles::PlayerRole> RoleManager::PlayerRole() const {
    return playerRole.get();
}

Engine::Ref<Roles::EnemyRole> RoleManager::Enemy() const {
    return enemy.get();
}

// Without a hero nothing is written, so entries saved earlier are left as they are.
void RoleManager::Save() {
    if (!playerRole)
        return;
    StorageExtensions::SaveObject(this, "saveCurrent", playerRole->Current, false);
    StorageExtensions::SaveObject(this, "saveOrigin", playerRole->Origin, false);
    StorageExtensions::SaveString(this, "savePlayerModel", savePlayerModel, false);
}

// Reads the values into the save fields and leaves an existing hero unchanged; InitPlayerRole
// applies them. A property map that was not saved comes back as nullopt, which leads to a new
// hero.
void RoleManager::Reload() {
    saveCurrent = StorageExtensions::GetObject<std::optional<Roles::Role::PropertyMap>>(this, "saveCurrent",
                                                                                        std::nullopt);
    saveOrigin = StorageExtensions::GetObject<std::optional<Roles::Role::PropertyMap>>(this, "saveOrigin",
                                                                                       std::nullopt);
    savePlayerModel = StorageExtensions::GetString(this, "savePlayerModel", "");
}

}  // namespace Runtime::BattleLogic::Managers
