#include "Runtime/BattleLogic/Managers/SkillManager.h"

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/core/Errors.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::BattleLogic::Managers {

using Data::Skills::SkillData;
using Data::Skills::SkillType;
using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using BattleUIType = UIEventDefine::InBattleUI::BattleUIType;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using Utils::LogUtil;

void SkillManager::OnCreated() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleTurnEvent>(
        *this, &SkillManager::OnBattleTurn);
}

Engine::Routine SkillManager::LoadAll() {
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
    originSkills[data.id] = data;
}

const SkillData& SkillManager::GetSkillData(int id) const {
    if (const SkillData* data = originSkills.Find(id))
        return *data;
    LogUtil::Log<SkillManager>("未发现技能对应id", Engine::LogType::Error);
    throw Engine::KeyNotFoundError("未发现技能对应id");
}

bool SkillManager::IsHero(const Roles::Role& role) const {
    auto* roles = RoleManager::Current();
    return roles && roles->PlayerRole().Get() == &role;
}

SkillManager::SkillLevels& SkillManager::GetSkills(const Roles::Role& role) {
    return IsHero(role) ? playerSkills : enemySkills;
}

void SkillManager::LearnSkill(Roles::Role& role, const SkillData& skillData) {
    SkillLevels& skills = GetSkills(role);
    if (int* level = skills.Find(skillData.id))
        ++*level;
    else
        skills.Add(skillData.id, 1);
    if (skillData.skillType == SkillType::PlayerProperty) {
        BattlePlayerManager::Instance().AddPlayerProperty(skillData.playerPropertyBeans);
        Extensions::RoleExtensions::AddOriginProperty(role, skillData.propertyDatas);
        UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::UpdateRoleInfo,
                                                                  Engine::Ref<Roles::Role>(&role));
    }
    if (IsHero(role)) {
        UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
            BattleUIType::SendMessageInfo, std::string("你学得了") + skillData.skillName);
        RoleManager::Instance().PlayerRole()->ResetProperty();
    }
}

void SkillManager::TryUseSkill(Roles::Role&, Data::Skills::ESkillTrigger, int, int, bool&) {
    // Battle skills act through handles built when a fight begins; until they exist no learned
    // skill has a handle, so no trigger point fires anything.
}

void SkillManager::TryUseSkill(Roles::Role& role, Data::Skills::ESkillTrigger trigger, int triggerValue,
                               int buffId) {
    bool hasSkill = false;
    TryUseSkill(role, trigger, triggerValue, buffId, hasSkill);
}

void SkillManager::ResetSkills() {
    enemySkills.Clear();
}

void SkillManager::OnBattleTurn(const BattleEvent::BattleTurnEvent& m) {
    if (m.TurnType == TurnTypeEnum::Win || m.TurnType == TurnTypeEnum::Defeat)
        ResetSkills();
}

void SkillManager::Save() {
    StorageExtensions::SaveObject(this, "PlayerSkills", playerSkills, true);
}

void SkillManager::Reload() {
    playerSkills = StorageExtensions::GetObject<SkillLevels>(this, "PlayerSkills", SkillLevels{});
}

}  // namespace Runtime::BattleLogic::Managers
