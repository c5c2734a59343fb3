#pragma once
#include <optional>
#include <vector>

#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Engine {
class ScrollList;
}
namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The current values and learned skills of the hero, or of the enemy during a fight. Every
// opening starts with the hero; closing resumes time.
class RoleInfoDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "RoleInfoDialog")

    // One learned skill in the list: its name in the rarity's colour, its text and how often
    // it was learned.
    class SkillCard : public Engine::Behaviour {
      public:
        ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart.RoleInfoDialog", "SkillCard")
        std::optional<Data::Skills::SkillData> skillData;
        int amount = 0;
        Engine::Text* SkillName() const { return skillName.Get(); }
        Engine::Text* SkillInfo() const { return skillInfo.Get(); }
        Engine::Text* SkillAmount() const { return skillAmount.Get(); }

      protected:
        void OnCreate() override;
        void OnStart() override;

      private:
        Engine::Ref<Engine::Text> skillName, skillInfo, skillAmount;
    };

    void OnHandleMessage(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
    void CloseDialog() override;
    void ExchangeInfo();
    void ShowPlayer();
    void ShowEnemy();
    void ShowSkills(const BattleLogic::Managers::SkillManager::SkillLevels& learnSkills);
    void ClearSkill();
    void UpdateBtnInfo();

    bool IsPlayer() const { return isPlayer; }
    std::vector<SkillCard*> SkillCards() const;
    Engine::SceneObject* LabelArea() const { return labelArea.Get(); }
    Engine::Text* BtnInfo() const { return btnInfo.Get(); }

  protected:
    void OnCreated() override;

  private:
    void ClearLabels();
    Engine::SceneObject* AddLine(const std::string& text);
    void ShowRoleLines(const BattleLogic::Roles::Role& role);

    std::vector<Engine::Ref<SkillCard>> skillCards;
    Engine::Ref<Engine::Text> textTemplate;
    Engine::Ref<Engine::Text> btnInfo;
    Engine::Ref<Engine::SceneObject> labelArea;
    Engine::Ref<Base::CButton> exchangeButton;
    bool isPlayer = true;
    Engine::Ref<Engine::ScrollList> scrollView;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
