/*
 * Turns a list item into an offer that can be bought once. SetSkill supplies the skill and prices
 * it, OnStart writes name, text and price, and a click on the button added in OnCreate leads to
 * TryBuy. There the price is taken, the card is closed and the skill is handed to the
 * SkillManager.
 */
#include "Runtime/WindowLogic/BattleWindowPart/SkillCommodity.h"

#include "Runtime/WindowLogic/Base/TooltipText.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Extensions/SkillDataExtensions.h"
#include "Runtime/Utils/SkillUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::SkillCommodity)

namespace Runtime::WindowLogic::BattleWindowPart {

using Quenda::Toolkit::Extensions::TransformExtensions;

void SkillCommodity::OnCreate() {
    auto& transform = GetSceneObject().GetTransform();
    skillName = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(transform, "Name"));
    skillInfo = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(transform, "Info"));
    skillCost = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(transform, "Cost"));
    finish = Engine::Ref<Engine::SceneObject>(GetSceneObject().Find("Finish"));
    button = Engine::Ref<Base::CButton>(&GetSceneObject().AddComponent<Base::CButton>());
    Engine::Ref<SkillCommodity> self(this);
    button->OnClick().Add([self] {
        if (self)
            self->TryBuy();
    });
}

void SkillCommodity::OnStart() {
    SetNameColorAndCost();
    if (skillName)
        skillName->SetText(skillData.skillName);
    if (skillInfo)
        skillInfo->SetText(Extensions::SkillDataExtensions::GetDescribe(skillData));
    // The skill is copied, but its level is looked up when the tooltip is built, so a purchase
    // made since the card appeared is counted. Without a manager or an entry for the skill the
    // level is 0.
    Base::TooltipSource::Attach(GetSceneObject(), [skill = skillData] {
        const auto* skills = BattleLogic::Managers::SkillManager::Current();
        const int* level = skills ? skills->PlayerSkills().Find(skill.id) : nullptr;
        return Base::TooltipText::Skill(skill, level ? *level : 0);
    });
}

void SkillCommodity::SetSkill(const Data::Skills::SkillData& skill, int coefficient) {
    skillData = skill;
    priceCoefficient = coefficient;
    // Priced at once: a click may arrive before the card's first frame step.
    price = Utils::SkillUtil::GetRarityPrice(priceCoefficient, skillData);
}

// Works the price out again from the same inputs as SetSkill, so the figure shown is the one
// TryBuy charges.
void SkillCommodity::SetNameColorAndCost() {
    price = Utils::SkillUtil::GetRarityPrice(priceCoefficient, skillData);
    if (skillName)
        skillName->SetColor(Utils::SkillUtil::GetRarityColor(skillData));
    if (auto* card = GetSceneObject().GetComponent<Engine::Image>())
        Utils::SkillUtil::ShowRarityFrame(*card, skillData);
    if (skillCost)
        skillCost->SetText(std::to_string(price));
}

// The hero is checked before the copper, so a missing hero costs nothing. A refused payment leaves
// the card as it was, open for another try. After payment the button is switched off before the
// skill is learned, which keeps a further click from paying again.
void SkillCommodity::TryBuy() {
    auto hero = BattleLogic::Managers::RoleManager::Instance().PlayerRole();
    if (!hero)
        throw Engine::NullReferenceError("a purchase needs the hero");
    if (!BattleLogic::Managers::BattlePlayerManager::Instance().TryCostCopper(price))
        return;
    if (finish)
        finish->SetActive(true);
    if (button)
        button->SetInteractable(false);
    BattleLogic::Managers::SkillManager::Instance().LearnSkill(*hero, skillData);
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
