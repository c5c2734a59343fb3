/*
 * Steps the current tier and redraws its name, rule line and arrows. Add and Reduce go through
 * Select, which hands the tier to LevelManager and calls UpdateInfo. No copy of the tier is kept
 * here, so the display and the tooltip both read it from LevelManager.
 */
#include "Runtime/WindowLogic/HomeWindowPart/TierInfo.h"

#include <string>

#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/Utils/RunRecordText.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"
#include "Runtime/WindowLogic/Base/TooltipText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::TierInfo)

namespace Runtime::WindowLogic::HomeWindowPart {

using Base::CButton;
using GameLogic::Managers::LevelManager;
using Quenda::Toolkit::Extensions::TransformExtensions;

void TierInfo::OnCreate() {
    // The tier is looked up when the tooltip text is asked for, not now, so the tooltip follows
    // later steps.
    Base::TooltipSource::Attach(GetSceneObject(), [] {
        auto& levels = LevelManager::Instance();
        return Base::TooltipText::Tier(levels.RulesOf(levels.CurrentTier()));
    });
    auto& t = GetTransform();
    Engine::Ref<TierInfo> self(this);
    btnLeft = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "Left"));
    if (btnLeft)
        btnLeft->OnClick().Add([self] {
            if (self)
                self->Reduce();
        });
    btnRight = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "Right"));
    if (btnRight)
        btnRight->OnClick().Add([self] {
            if (self)
                self->Add();
        });
    if (auto* found = GetSceneObject().Find("Info"))
        info = Engine::Ref<Engine::Text>(found->GetComponent<Engine::Text>());
    if (auto* found = GetSceneObject().Find("Rule"))
        rule = Engine::Ref<Engine::Text>(found->GetComponent<Engine::Text>());
}

void TierInfo::OnStart() {
    UpdateInfo();
}

void TierInfo::UpdateInfo() {
    auto& levels = LevelManager::Instance();
    // Switches the whole object, so once hidden it comes back only when something calls UpdateInfo
    // after the highest tier has risen above 0.
    GetSceneObject().SetActive(levels.UserMaxTier() > 0);
    if (info)
        info->SetText(Utils::RunRecordText::Tier(levels.CurrentTier()));
    if (rule)
        rule->SetText(RuleLine(levels.RulesOf(levels.CurrentTier())));
    // The arrows keep the tier within 0 and UserMaxTier: with a maximum of 2, tier 2 leaves only
    // the left one working. Select relies on this and checks nothing itself.
    if (btnLeft)
        btnLeft->SetInteractable(levels.CurrentTier() > 0);
    if (btnRight)
        btnRight->SetInteractable(levels.CurrentTier() < levels.UserMaxTier());
}

std::string TierInfo::RuleLine(const Data::TierRules& rules) {
    // Also guards back(), which must not be called on an empty list. With lines A and B and a
    // reward of 120 the text is 新规则: B  金币奖励120%.
    if (rules.lines.empty())
        return "没有额外规则";
    return "新规则: " + rules.lines.back() + "  金币奖励" + std::to_string(rules.rewardPercent) + "%";
}

void TierInfo::Add() {
    Select(LevelManager::Instance().CurrentTier() + 1);
}

void TierInfo::Reduce() {
    Select(LevelManager::Instance().CurrentTier() - 1);
}

void TierInfo::Select(int tier) {
    LevelManager::Instance().SetCurrentTier(tier);
    UpdateInfo();
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
