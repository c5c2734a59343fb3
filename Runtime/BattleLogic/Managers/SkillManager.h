#pragma once
#include "Runtime/BattleLogic/Managers/ManagerPart/IReload.h"
#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Data/Skills/SkillHandle.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/core/ObjectPool.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

#include <vector>

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::BattleLogic::Managers {

// The skill definitions of the battle scene and the skills each side has learned, with levels.
// Roles and buffs try their skills at trigger points through TryUseSkill.
class SkillManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<SkillManager>,
                     public ManagerPart::IBattleSave,
                     public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "SkillManager")
    QUENDA_STORAGE_USER_NAME()

    using SkillLevels = Quenda::Toolkit::OrderedMap<int, int>;
    using HandleList = std::vector<Data::Skills::SkillHandle*>;

    SkillManager();

    Engine::Routine LoadAll();
    void AddSkillData(const Data::Skills::SkillData& data);
    const Data::Skills::SkillData& GetSkillData(int id) const;
    bool HasSkillData(int id) const { return originSkills.Contains(id); }
    const Quenda::Toolkit::OrderedMap<int, Data::Skills::SkillData>& OriginSkills() const {
        return originSkills;
    }

    SkillLevels& GetSkills(const Roles::Role& role);
    const SkillLevels& PlayerSkills() const { return playerSkills; }
    const SkillLevels& EnemySkills() const { return enemySkills; }
    const HandleList& GetHandles(const Roles::Role& role) const;
    void LearnSkill(Roles::Role& role, const Data::Skills::SkillData& skillData);

    // Offers the trigger point to the role's skill handles of the running fight; hasSkill holds
    // the roll of the last handle that matched and is left alone when none did.
    void TryUseSkill(Roles::Role& role, Data::Skills::ESkillTrigger trigger, int triggerValue, int buffId,
                     bool& hasSkill);
    void TryUseSkill(Roles::Role& role, Data::Skills::ESkillTrigger trigger, int triggerValue, int buffId);

    // Builds the handles of both sides' battle skills at the levels learned so far.
    void SetHandles();
    void ResetSkills();
    // Draws the shop's offers among the purchasable skills and sends them to the shop dialog.
    void ShowSkillShop();
    // The ids the shop may offer, in order: every skill that is not an enemy's own.
    std::vector<int> PurchasableIds() const;
    void OnBattleTurn(const EventDefine::BattleEvent::BattleTurnEvent& m);
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& m);

    // When set, the shop offers every purchasable skill.
    bool IsDebug() const { return isDebug; }
    void SetDebug(bool value) { isDebug = value; }
    const Engine::ObjectPool<Data::Skills::SkillHandle>& SkillHandlePool() const { return skillHandlePool; }

    void Save() override;
    void Reload() override;

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;

  private:
    bool IsHero(const Roles::Role& role) const;
    void TryEditorDebug();
    void BuildHandles(const SkillLevels& skills, HandleList& handles);

    Quenda::Toolkit::OrderedMap<int, Data::Skills::SkillData> originSkills;
    SkillLevels playerSkills;
    SkillLevels enemySkills;
    HandleList playerHandles;
    HandleList enemyHandles;
    std::vector<Data::Skills::SkillData> tempSkills;
    Engine::ObjectPool<Data::Skills::SkillHandle> skillHandlePool;
    bool isDebug = false;
};

}  // namespace Runtime::BattleLogic::Managers
