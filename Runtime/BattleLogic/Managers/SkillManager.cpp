/*
 * Keeps the skill definitions, the levels each side has learned and the pooled handles that try
 * skills during a fight. LoadAll fills the definitions and LearnSkill raises levels; the
 * EnterRequest turn event then builds handles from those levels, and Win or Defeat releases them
 * again. A skill learned in mid-fight therefore gets its handle at the next build. The ShowSkill
 * event draws a shop selection and sends it to the UI. The hero's levels are saved with the run,
 * while the enemy's are cleared after each fight.
 */
#include "Runtime/BattleLogic/Managers/SkillManager.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/CheatingConfig.h"
#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/Skills/SkillBean.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

namespace Runtime::BattleLogic::Managers {

using Data::Skills::SkillData;
using Data::Skills::SkillType;
using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using BattleUIType = UIEventDefine::InBattleUI::BattleUIType;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using Utils::LogUtil;

// The pool creates handles with this function and keeps owning them, so the handle lists hold
// plain pointers that must go back through Release and never be deleted.
SkillManager::SkillManager()
    : skillHandlePool([] { return std::make_unique<Data::Skills::SkillHandle>(); }) {}

void SkillManager::OnCreated() {
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &SkillManager::OnBattleOut);
    bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &SkillManager::OnBattleTurn);
    TryEditorDebug();
}

void SkillManager::TryEditorDebug() {
    if (!Engine::Application::IsEditor())
        return;
    Data::CheatingConfig::ShowAllSkill = isDebug;
    // The action is stored in CheatingConfig and can outlast this component, so it goes through a
    // Ref and does nothing once the component is gone.
    Engine::Ref<SkillManager> self(this);
    Data::CheatingConfig::ShowAllSkillAction = [self](bool value) {
        if (self)
            self->isDebug = value;
    };
}

Engine::Routine SkillManager::LoadAll() {
    // The routine and its load callback may run after the component has been destroyed, so the
    // callback checks this Ref before adding a record.
    Engine::Ref<SkillManager> self(this);
    LogUtil::Log<SkillManager>("加载..");
    // Routines are built before their co_await: g++ 12 mishandles temporaries inside one.
    auto load = Utils::AssetsLoadUtil::LoadAllAssetSync<SkillData>(
        "Skill1", [self](std::shared_ptr<Engine::DataAsset<SkillData>> data) {
            if (self && data)
                self->AddSkillData(data->Value);
        });
    co_await std::move(load);
    LogUtil::Log<SkillManager>("完成!");
}

void SkillManager::AddSkillData(const SkillData& data) {
    originSkills.Add(data.id, data);  // a second record with the same id fails the load
}

// An unknown id is logged and thrown, so a caller always receives a real record; HasSkillData lets
// it ask first.
const SkillData& SkillManager::GetSkillData(int id) const {
    if (const SkillData* data = originSkills.Find(id))
        return *data;
    LogUtil::Log<SkillManager>("未发现技能对应id", Engine::LogType::Error);
    throw Engine::KeyNotFoundError("未发现技能对应id");
}

// The hero is recognised by address. Any other role, or any role at all while there is no
// RoleManager, is treated as the enemy side by GetSkills and GetHandles.
bool SkillManager::IsHero(const Roles::Role& role) const {
    auto* roles = RoleManager::Current();
    return roles && roles->PlayerRole().Get() == &role;
}

SkillManager::SkillLevels& SkillManager::GetSkills(const Roles::Role& role) {
    return IsHero(role) ? playerSkills : enemySkills;
}

const SkillManager::HandleList& SkillManager::GetHandles(const Roles::Role& role) const {
    return IsHero(role) ? playerHandles : enemyHandles;
}

void SkillManager::LearnSkill(Roles::Role& role, const SkillData& skillData) {
    SkillLevels& skills = GetSkills(role);
    // The first learning gives level 1 and each further one adds 1, so a skill learned three times
    // stands at level 3.
    if (int* level = skills.Find(skillData.id))
        ++*level;
    else
        skills.Add(skillData.id, 1);
    // Skills of this type work at once instead of through a handle, and BuildHandles skips them
    // for that reason. Their bonuses are added again each time the skill is learned.
    if (skillData.skillType == SkillType::PlayerProperty) {
        BattlePlayerManager::Instance().AddPlayerProperty(skillData.playerPropertyBeans);
        Extensions::RoleExtensions::AddOriginProperty(role, skillData.propertyDatas);
        UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::UpdateRoleInfo,
                                                                  Engine::Ref<Roles::Role>(&role));
    }
    if (IsHero(role)) {
        UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
            BattleUIType::SendMessageInfo, std::string("你学得了") + skillData.skillName);
        // This comes after AddOriginProperty, so the reset runs with the raised origin values in
        // place.
        RoleManager::Instance().PlayerRole()->ResetProperty();
    }
}

void SkillManager::TryUseSkill(Roles::Role& role, Data::Skills::ESkillTrigger trigger, int triggerValue,
                               int buffId, bool& hasSkill) {
    // A copy: a skill that ends the fight empties the real list during the pass. The released
    // handles stay alive in the pool and find the turn over.
    const HandleList handles = GetHandles(role);
    for (Data::Skills::SkillHandle* handle : handles)
        handle->TryWork(triggerValue, trigger, role, buffId, hasSkill);
}

// For callers that have no use for the roll's result.
void SkillManager::TryUseSkill(Roles::Role& role, Data::Skills::ESkillTrigger trigger, int triggerValue,
                               int buffId) {
    bool hasSkill = false;
    TryUseSkill(role, trigger, triggerValue, buffId, hasSkill);
}

// BuildHandles appends to the lists, so ResetSkills has to run between two calls or each skill
// would be tried twice at a trigger point.
void SkillManager::SetHandles() {
    BuildHandles(playerSkills, playerHandles);
    BuildHandles(enemySkills, enemyHandles);
}

void SkillManager::BuildHandles(const SkillLevels& skills, HandleList& handles) {
    for (const auto& [id, level] : skills) {
        const SkillData& data = GetSkillData(id);
        if (data.skillType == SkillType::PlayerProperty)
            continue;
        // A pooled handle may have served an earlier fight, so InitData gives it the new
        // definition and level before it enters the list.
        Data::Skills::SkillHandle& handle = skillHandlePool.Get();
        handle.InitData(data, level);
        handles.push_back(&handle);
    }
}

// The hero's levels are left alone because they last for the whole run, whereas the next enemy
// must start with an empty table. The lists are emptied along with the release, since the pool may
// hand the same handles out again.
void SkillManager::ResetSkills() {
    enemySkills.Clear();
    for (Data::Skills::SkillHandle* handle : playerHandles) skillHandlePool.Release(*handle);
    for (Data::Skills::SkillHandle* handle : enemyHandles) skillHandlePool.Release(*handle);
    playerHandles.clear();
    enemyHandles.clear();
}

std::vector<int> SkillManager::PurchasableIds() const {
    std::vector<int> ids;
    for (const auto& [id, data] : originSkills)
        if (!data.enemyOnly)
            ids.push_back(id);
    // The shop draws by position in this list. Sorting by id makes the same random number pick the
    // same skill whatever order the definitions were loaded in, which a repeatable seed depends
    // on.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SkillManager::ShowSkillShop() {
    std::vector<int> ids;
    auto& player = BattlePlayerManager::Instance();
    const Data::TierRules& rules = BattleManager::Instance().Rules();
    // The count is read again for every slot; a tier's fewer offers leave at least one.
    auto offers = [&] {
        const int shown = player.GetProperty(Data::PlayerPropertyEnum::SkillShow, 0);
        // With 4 shown and 1 fewer, this gives max(1, 3) = 3; with 2 shown and 3 fewer, max(1, -1)
        // = 1. When the property itself is 0 the result stays 0.
        return rules.fewerOffers > 0 ? std::max(std::min(shown, 1), shown - rules.fewerOffers) : shown;
    };
    const std::vector<int> forSale = PurchasableIds();
    // The list must not be empty, as there would be no valid index; both uses below check that
    // first.
    const auto draw = [](const std::vector<int>& among) {
        return among[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(among.size())))];
    };
    for (int slot = 0; slot < offers(); ++slot) {
        // The test sits inside the loop, so an empty sale list is an error just when there is a
        // slot to fill.
        if (forSale.empty()) {
            LogUtil::Log<SkillManager>("没有可出售的技能", Engine::LogType::Error);
            throw Engine::KeyNotFoundError("没有可出售的技能");
        }
        const auto drawn = [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
        // With 1, 2 and 3 for sale and 2 already offered, drawing 2 again leads to a second draw
        // between 1 and 3.
        int r = draw(forSale);
        // A second draw among the ids left, so no offer repeats while any skill is left to show.
        if (drawn(r)) {
            std::vector<int> left;
            for (int id : forSale)
                if (!drawn(id))
                    left.push_back(id);
            if (!left.empty())
                r = draw(left);
        }
        // If 3 and 5 are for sale and four slots are open, draws of 5 and then 3 give the offers
        // 5, 3, 3, 3: ids stops growing while tempSkills still gets one entry per slot.
        if (!drawn(r))
            ids.push_back(r);
        // With every skill shown, the previous slot's skill is offered again.
        tempSkills.push_back(GetSkillData(ids.back()));
    }
    // The full list replaces the offers after they were drawn, so the random source has moved on
    // just as it does for a normal shop.
    if (isDebug) {
        tempSkills.clear();
        for (int id : forSale) tempSkills.push_back(GetSkillData(id));
    }
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::SkillShop,
                                                              Data::Skills::SkillBean(rules.pricePercent, tempSkills));
    // tempSkills is a member that the loop appends to, so leftovers would show up in the next
    // shop.
    tempSkills.clear();
}

void SkillManager::OnBattleTurn(const BattleEvent::BattleTurnEvent& m) {
    if (m.TurnType == TurnTypeEnum::EnterRequest)
        SetHandles();
    else if (m.TurnType == TurnTypeEnum::Win || m.TurnType == TurnTypeEnum::Defeat)
        ResetSkills();
}

void SkillManager::OnBattleOut(const BattleEvent::BattleOutEvent& m) {
    if (m.BattleOutType == BattleEvent::BattleOutEvent::BattleOutEnum::ShowSkill)
        ShowSkillShop();
}

// The hero's levels are enough to save, because handles are built from them again at the next
// EnterRequest.
void SkillManager::Save() {
    // No flush: the run save becomes durable as a whole at its flag (BattleSaveManager::Save).
    StorageExtensions::SaveObject(this, "PlayerSkills", playerSkills, false);
}

void SkillManager::Reload() {
    // This restores levels without applying PlayerProperty bonuses again; LearnSkill added those
    // when the skill was learned. Without a saved entry the table becomes empty.
    playerSkills = StorageExtensions::GetObject<SkillLevels>(this, "PlayerSkills", SkillLevels{});
}

}  // namespace Runtime::BattleLogic::Managers
