#pragma once
#include "Runtime/Data/Skills/SkillData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic::Base {
class CButton;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// One offer card of the skill shop, on a list item with "Name", "Info", "Cost" and "Finish".
// A click buys the skill for its price in copper, once.
class SkillCommodity : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "SkillCommodity")

    // The offered skill and the percent applied to its rarity price.
    void SetSkill(const Data::Skills::SkillData& skill, int coefficient);
    void SetNameColorAndCost();
    void TryBuy();

    const Data::Skills::SkillData& SkillData() const { return skillData; }
    int PriceCoefficient() const { return priceCoefficient; }
    int Price() const { return price; }
    Base::CButton* Button() const { return button.Get(); }
    Engine::SceneObject* Finish() const { return finish.Get(); }
    Engine::Text* SkillName() const { return skillName.Get(); }
    Engine::Text* SkillInfo() const { return skillInfo.Get(); }
    Engine::Text* SkillCost() const { return skillCost.Get(); }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    int priceCoefficient = 100;
    Data::Skills::SkillData skillData;
    Engine::Ref<Base::CButton> button;
    Engine::Ref<Engine::SceneObject> finish;
    int price = 0;
    Engine::Ref<Engine::Text> skillName, skillInfo, skillCost;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
