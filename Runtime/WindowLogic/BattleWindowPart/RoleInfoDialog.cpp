/*
 * Draws the hero or the enemy as a stack of property lines with tooltips and a list of skill
 * cards. A RoleInfoShow message enters through OnHandleMessage and draws the hero; the exchange
 * button goes through ExchangeInfo, which flips isPlayer and draws the other side. ShowPlayer and
 * ShowEnemy clear the lines themselves but not the cards, so their callers run ClearSkill first.
 * isPlayer has to be set before either of them, since the button's label is read from it. Cards
 * get their data right after they are added and write it out when they start.
 */
#include "Runtime/WindowLogic/BattleWindowPart/RoleInfoDialog.h"

#include "Runtime/WindowLogic/Base/TooltipText.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"

#include <string>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/TurnManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Extensions/SkillDataExtensions.h"
#include "Runtime/Utils/SkillUtil.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/Utils/TranslateUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::RoleInfoDialog)
ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::RoleInfoDialog::SkillCard)

namespace Runtime::WindowLogic::BattleWindowPart {

using BattleLogic::Managers::BattleManager;
using BattleLogic::Managers::BattlePlayerManager;
using BattleLogic::Managers::RoleManager;
using BattleLogic::Managers::SkillManager;
using BattleLogic::Managers::TurnManager;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;
using Utils::TranslateUtil;

// Finish and Cost are parts that SkillCommodity uses for a sale. Nothing is sold here, so they are
// hidden where present, and Dot, which holds the count, is shown instead.
void RoleInfoDialog::SkillCard::OnCreate() {
    auto& t = GetTransform();
    if (auto* finish = GetSceneObject().Find("Finish"))
        finish->SetActive(false);
    if (auto* cost = GetSceneObject().Find("Cost"))
        cost->SetActive(false);
    if (auto* dot = GetSceneObject().Find("Dot"))
        dot->SetActive(true);
    skillName = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Name"));
    skillInfo = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Info"));
    skillAmount = Engine::Ref<Engine::Text>(TransformExtensions::FindGetInChildren<Engine::Text>(t, "Dot"));
}

// Runs after ShowSkills has filled skillData and amount. The count is written before the data
// check, so a card for an unknown id with amount 3 still reads "x3", while its name and text stay
// as the item had them.
void RoleInfoDialog::SkillCard::OnStart() {
    if (skillAmount)
        skillAmount->SetText("x" + std::to_string(amount));
    if (!skillData)
        return;
    if (skillName) {
        skillName->SetColor(Utils::SkillUtil::GetRarityColor(*skillData));
        skillName->SetText(skillData->skillName);
    }
    if (auto* card = GetSceneObject().GetComponent<Engine::Image>())
        Utils::SkillUtil::ShowRarityFrame(*card, *skillData);
    if (skillInfo)
        skillInfo->SetText(Extensions::SkillDataExtensions::GetDescribe(*skillData));
    // The tooltip holds its own copies of the skill and the count, so it does not reach back into
    // this card, which ClearSkill destroys.
    Base::TooltipSource::Attach(GetSceneObject(), [skill = *skillData, level = amount] {
        return Base::TooltipText::Skill(skill, level);
    });
}

void RoleInfoDialog::OnCreated() {
    if (TitleTxt())
        TitleTxt()->SetText("角色信息");
    if (Engine::SceneObject* content = Dialog()) {
        auto& t = content->GetTransform();
        scrollView = Engine::Ref<Engine::ScrollList>(
            TransformExtensions::FindGet<Engine::ScrollList>(t, "ScrollView"));
        labelArea = Engine::Ref<Engine::SceneObject>(content->Find("LabelArea"));
        // The template is looked up beside LabelArea, not inside it: ClearLabels destroys that
        // area's children, and AddLine still needs the template afterwards.
        textTemplate =
            Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "TextTemplate"));
        exchangeButton =
            Engine::Ref<Base::CButton>(TransformExtensions::FindAdd<Base::CButton>(t, "ExchangeBtn"));
        if (exchangeButton) {
            // The handler keeps a Ref and tests it, so a click that outlives the dialog does
            // nothing.
            Engine::Ref<RoleInfoDialog> self(this);
            exchangeButton->OnClick().Add([self] {
                if (self)
                    self->ExchangeInfo();
            });
            btnInfo = Engine::Ref<Engine::Text>(
                exchangeButton->GetSceneObject().GetComponentInChildren<Engine::Text>(true));
        }
    }
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &RoleInfoDialog::OnHandleMessage);
}

// CommonUiShow is shared by several parts of the battle UI (Selection sends message lines with it,
// the skill shop opens on it), so other kinds have to be dropped here.
void RoleInfoDialog::OnHandleMessage(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    if (m.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::RoleInfoShow)
        return;
    // Closing does not reset the side. Had the dialog been closed on the enemy, isPlayer would
    // still be false and UpdateBtnInfo would offer the hero while the hero is already shown.
    isPlayer = true;
    // A second opening without a close in between must not leave the old cards behind.
    ClearSkill();
    ShowPlayer();
    if (VisibleRoot())
        VisibleRoot()->SetActive(true);
}

// The property lines are left in place; the next ShowPlayer or ShowEnemy clears them before
// drawing.
void RoleInfoDialog::CloseDialog() {
    BattleManager::Instance().ResumeGame();
    ClearSkill();
    BaseDialog::CloseDialog();
}

// Going to the enemy needs a battle turn; without one a tip appears and side, lines and cards stay
// as they are. Going back to the hero has no condition, so it also works when the fight ended
// while the enemy was on view. The flag changes before the drawing because UpdateBtnInfo reads it
// at the end.
void RoleInfoDialog::ExchangeInfo() {
    if (isPlayer) {
        if (TurnManager::Instance().IsBattleTurn()) {
            isPlayer = false;
            ClearSkill();
            ShowEnemy();
        } else {
            Utils::TipUtil::Tip(Utils::TipProperty("提示", "当前没有敌人!"));
        }
        return;
    }
    isPlayer = true;
    ClearSkill();
    ShowPlayer();
}

// The children have to go at once: AddLine places a line by the area's child count, so with 5 old
// lines still counted the first new one would land 5 steps too low.
void RoleInfoDialog::ClearLabels() {
    if (labelArea)
        TransformExtensions::DestroyChildrenImmediate(labelArea->GetTransform());
}

// Returns nullptr when the area or the template is missing; callers test for that before they
// attach a tooltip.
Engine::SceneObject* RoleInfoDialog::AddLine(const std::string& text) {
    if (!labelArea || !textTemplate)
        return nullptr;
    // A copy of the template line: its rect and its look.
    const Engine::Transform& from = textTemplate->GetTransform();
    Engine::SceneObject& line = labelArea->CreateChild(textTemplate->GetSceneObject().Name());
    auto& to = line.GetTransform();
    to.SetIsRect(true);
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetSizeDelta(from.SizeDelta());
    to.SetLocalScale(from.LocalScale());
    auto& label = line.AddComponent<Engine::Text>();
    label.SetFontSize(textTemplate->FontSize());
    label.SetColor(textTemplate->GetColor());
    label.SetAlignment(textTemplate->Alignment());
    label.SetText(text);
    label.SetRaycastTarget(true);  // a line shows its tooltip
    // Lines stack downwards from the area's top, one template height apart.
    const float step = from.SizeDelta().y;
    // The new line is already among the children, hence the minus one. With the template at y -10
    // and a height of 30, the first line sits at -10 and the third at -10 - 30 * 2 = -70.
    to.SetAnchoredPosition(
        {from.AnchoredPosition().x,
         from.AnchoredPosition().y - step * static_cast<float>(labelArea->ChildCount() - 1)});
    return &line;
}

// Writes one line per entry of Current, with the value now and, in brackets, the one from Origin.
// A property that Origin lacks counts as 0 there.
void RoleInfoDialog::ShowRoleLines(const BattleLogic::Roles::Role& role) {
    for (const auto& [property, value] : role.Current) {
        const int* origin = role.Origin.Find(property);
        const int base = origin ? *origin : 0;
        // The tooltip captures the figures written in the line, so both agree even if the role
        // changes while the dialog is open.
        if (auto* line =
                AddLine(TranslateUtil::Translate(property, ": ") + TranslateUtil::Value(property, value) +
                        " (" + TranslateUtil::Value(property, base) + ")"))
            // Copies by name: clang 14 cannot capture a structured binding.
            Base::TooltipSource::Attach(*line, [property = property, value = value, base] {
                return Base::TooltipText::Property(property, value, base);
            });
    }
}

// Expects the cards to be cleared already, because ShowSkills appends. Without a hero the role
// lines are left out, but the player's properties and skills are still listed.
void RoleInfoDialog::ShowPlayer() {
    ClearLabels();
    if (auto hero = RoleManager::Instance().PlayerRole())
        ShowRoleLines(*hero);
    for (const auto& [property, value] : BattlePlayerManager::Instance().PlayerProperties()) {
        // The run's copper now, not the profession's starting copper the name table speaks of.
        const bool copper = property == Data::PlayerPropertyEnum::Copper;
        const std::string name = copper ? "铜币: " : TranslateUtil::Translate(property, ": ");
        // These values have no base in brackets: 50 copper reads "铜币: 50". The copper flag goes
        // into the tooltip too, so that line and tooltip choose the same wording.
        if (auto* line = AddLine(name + std::to_string(value)))
            Base::TooltipSource::Attach(*line, [property = property, value = value, copper] {
                return copper ? Base::TooltipText::Copper(value)
                              : Base::TooltipText::Property(property, value);
            });
    }
    ShowSkills(SkillManager::Instance().PlayerSkills());
    UpdateBtnInfo();
}

// Same contract as ShowPlayer. The name comes first, with the enemy's info as its tooltip, then
// the properties. Without an enemy both are left out, while the skill list and the button are
// still brought up to date.
void RoleInfoDialog::ShowEnemy() {
    ClearLabels();
    auto& roles = RoleManager::Instance();
    if (auto enemy = roles.Enemy()) {
        if (auto* name = AddLine("敌人: " + roles.EnemyName()))
            Base::TooltipSource::Attach(*name, [name = roles.EnemyName(), info = roles.EnemyInfo()] {
                return Base::TooltipContent{name, info};
            });
        ShowRoleLines(*enemy);
    }
    ShowSkills(SkillManager::Instance().EnemySkills());
    UpdateBtnInfo();
}

// Sizes the list to the number of learned skills and puts one card on each item, in the order of
// learnSkills. Data and amount are set right after AddComponent, in time for the card's OnStart,
// which reads them once.
void RoleInfoDialog::ShowSkills(const SkillManager::SkillLevels& learnSkills) {
    if (scrollView) {
        scrollView->Reset(static_cast<int>(learnSkills.Count()));
        auto& skills = SkillManager::Instance();
        int i = 0;
        for (const auto& [id, count] : learnSkills) {
            auto& card = scrollView->Item(i++).AddComponent<SkillCard>();
            // An id the manager does not hold leaves the card without data.
            if (skills.HasSkillData(id))
                card.skillData = skills.GetSkillData(id);
            card.amount = count;
            skillCards.emplace_back(&card);
        }
    }
    // Done even without a ScrollView, so that a direct call to ShowPlayer or ShowEnemy also brings
    // the dialog up.
    if (VisibleRoot())
        VisibleRoot()->SetActive(true);
}

// Destroys the SkillCard components, not the list items they sit on. A card may already be gone,
// hence the test; a second call finds an empty vector and does nothing.
void RoleInfoDialog::ClearSkill() {
    auto& world = Engine::World::Current();
    for (auto& card : skillCards)
        if (card)
            world.DestroyImmediate(*card);
    skillCards.clear();
}

// Leaves out cards that are already destroyed, so the result can be shorter than the skill list.
// The pointers hold until the next ClearSkill at the latest.
std::vector<RoleInfoDialog::SkillCard*> RoleInfoDialog::SkillCards() const {
    std::vector<SkillCard*> out;
    for (auto& card : skillCards)
        if (card)
            out.push_back(card.Get());
    return out;
}

// The label names the side a click leads to, not the one on view, so it must be refreshed after
// isPlayer changes.
void RoleInfoDialog::UpdateBtnInfo() {
    if (btnInfo)
        btnInfo->SetText(isPlayer ? "显示敌人信息" : "显示自己信息");
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
