/*
 * Keeps the run's player properties in one ordered map and changes them during play by adding to
 * them. A price is checked against the balance and then taken as a negative addition. Gains arrive
 * with a BattleOutEvent of type Upgrade, which pays copper, raises the hero's origin values and
 * then asks the UI to refresh. Save and Reload carry the whole map through storage under a single
 * key, so a property added to the map is persisted without further code.
 */
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/EffectManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/Utils/TipUtil.h"
#include "engine/core/IntMath.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

namespace Runtime::BattleLogic::Managers {

using Data::PlayerPropertyEnum;
using Data::RolePropertyEnum;
using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using Extensions::RoleExtensions;
using Quenda::Toolkit::StorageUtils::StorageExtensions;

namespace {
void UpdateRunWideInfo() {
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
        UIEventDefine::InBattleUI::BattleUIType::UpdateRoleInfo);
}
}  // namespace

void BattlePlayerManager::OnCreated() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleOutEvent>(
        *this, &BattlePlayerManager::OnHandleMessage);
}

// A missing key yields defaultValue and is not inserted, so reading never changes what Save
// writes.
int BattlePlayerManager::GetProperty(PlayerPropertyEnum key, int defaultValue) const {
    const int* value = playerProperties.Find(key);
    return value ? *value : defaultValue;
}

// A missing key is created with value itself, the same as adding to 0, so callers need not set a
// property up first.
void BattlePlayerManager::AddPlayerProperty(PlayerPropertyEnum key, int value) {
    // Copper is a balance: it stops at the end of the range instead of wrapping.
    if (int* stored = playerProperties.Find(key))
        *stored = key == PlayerPropertyEnum::Copper ? Engine::IntMath::AddSaturated(*stored, value)
                                                    : Engine::IntMath::Add(*stored, value);
    else
        playerProperties.Add(key, value);
}

void BattlePlayerManager::AddPlayerProperty(
    const std::vector<Data::RoleProperty::PlayerPropertyBean>& beans) {
    for (const auto& bean : beans) AddPlayerProperty(bean.playerProperty, bean.value);
}

// Exact payment passes: with 50 copper a cost of 50 leaves 0, while a cost of 51 shows the tip,
// changes nothing and returns false. A missing copper entry counts as 0.
bool BattlePlayerManager::TryCostCopper(int cost) {
    if (GetProperty(PlayerPropertyEnum::Copper, 0) < cost) {
        Utils::TipUtil::Tip(Utils::TipProperty("财富不足", "当前财富值不足!"));
        return false;
    }
    // The cost goes through the same addition as a gain: 50 copper and a cost of 30 add -30 and
    // leave 20.
    AddPlayerProperty(PlayerPropertyEnum::Copper, Engine::IntMath::Mul(cost, -1));
    UpdateRunWideInfo();
    return true;
}

// The gains are added to the origin values, so they build up from one won fight to the next. Needs
// an existing hero with a scene object.
void BattlePlayerManager::PlayerUp() {
    auto hero = RoleManager::Instance().PlayerRole();
    RoleExtensions::AddOriginProperty(*hero, RolePropertyEnum::Hp, GetProperty(PlayerPropertyEnum::HpAdd, 0));
    RoleExtensions::AddOriginProperty(*hero, RolePropertyEnum::Atk,
                                      GetProperty(PlayerPropertyEnum::AtkAdd, 0));
    // Must follow both additions, so that the reset sees the raised origin values.
    hero->ResetProperty();
    EffectManager::Instance().ShowUpgrade(hero->GetSceneObject()->GetTransform());
}

bool BattlePlayerManager::IsTrigger(int probability) {
    return IsTrigger(probability, Engine::Random::Range(1, 100));
}

// The comparison is strict: with probability 30 a roll of 29 triggers and a roll of 30 does not.
bool BattlePlayerManager::IsTrigger(int probability, int roll) {
    return roll < probability;
}

void BattlePlayerManager::OnHandleMessage(const BattleEvent::BattleOutEvent& m) {
    if (m.BattleOutType != BattleEvent::BattleOutEvent::BattleOutEnum::Upgrade)
        return;
    AddPlayerProperty(PlayerPropertyEnum::Copper,
                      Data::TierRules::Scale(GetProperty(PlayerPropertyEnum::CopperAdd, 0),
                                             BattleManager::Instance().Rules().copperPercent));
    PlayerUp();
    // Comes last, so the refresh is asked for once copper and hero values have both changed.
    UpdateRunWideInfo();
}

void BattlePlayerManager::Save() {
    StorageExtensions::SaveObject(this, "playerProperties", playerProperties, false);
}

// Merges instead of replacing: saved keys overwrite the current ones, and keys absent from the
// save keep their value. With nothing stored the default map is empty and nothing changes.
void BattlePlayerManager::Reload() {
    auto saved = StorageExtensions::GetObject<PropertyMap>(this, "playerProperties", PropertyMap{});
    for (auto& [key, value] : saved) playerProperties[key] = value;
}

}  // namespace Runtime::BattleLogic::Managers
