#pragma once
#include "Runtime/BattleLogic/Managers/ManagerPart/IReload.h"
#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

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

    Engine::Routine LoadAll();
    void AddSkillData(const Data::Skills::SkillData& data);
    const Data::Skills::SkillData& GetSkillData(int id) const;
    const Quenda::Toolkit::OrderedMap<int, Data::Skills::SkillData>& OriginSkills() const {
        return originSkills;
    }

    SkillLevels& GetSkills(const Roles::Role& role);
    const SkillLevels& PlayerSkills() const { return playerSkills; }
    const SkillLevels& EnemySkills() const { return enemySkills; }
    void LearnSkill(Roles::Role& role, const Data::Skills::SkillData& skillData);

    // Offers the trigger point to the role's skill handles of the running fight; hasSkill holds
    // the roll of the last handle that matched and is left alone when none did.
    void TryUseSkill(Roles::Role& role, Data::Skills::ESkillTrigger trigger, int triggerValue, int buffId,
                     bool& hasSkill);
    void TryUseSkill(Roles::Role& role, Data::Skills::ESkillTrigger trigger, int triggerValue, int buffId);

    void ResetSkills();
    void OnBattleTurn(const EventDefine::BattleEvent::BattleTurnEvent& m);

    void Save() override;
    void Reload() override;

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;

  private:
    bool IsHero(const Roles::Role& role) const;

    Quenda::Toolkit::OrderedMap<int, Data::Skills::SkillData> originSkills;
    SkillLevels playerSkills;
    SkillLevels enemySkills;
};

}  // namespace Runtime::BattleLogic::Managers
