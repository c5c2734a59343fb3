/*
 * Shows the hero's hit points on a slider and as text. UpdateRoleInfo messages bring the changed
 * role, and ShowHp reads its current and original values and writes them to the widgets. ShowHp is
 * static and takes its widgets as arguments, so ActionRoleInfo uses it for its own bar as well.
 */
#include "Runtime/WindowLogic/BattleWindowPart/PlayerInfo.h"

#include <string>

#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::PlayerInfo)

namespace Runtime::WindowLogic::BattleWindowPart {

using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;

void PlayerInfo::OnCreate() {
    slider = Engine::Ref<Engine::Slider>(
        TransformExtensions::FindGet<Engine::Slider>(GetTransform(), "HpProgress"));
    hpInfo = Engine::Ref<Engine::Text>(
        TransformExtensions::FindGetInChildren<Engine::Text>(GetTransform(), "HpProgress"));
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &PlayerInfo::OnHandleMessage);
}

void PlayerInfo::OnHandleMessage(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    if (m.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::UpdateRoleInfo)
        return;
    const auto* role = std::any_cast<Engine::Ref<BattleLogic::Roles::Role>>(&m.Ob);
    // UpdateRoleInfo is also sent without a role, as after a copper reward; the cast then gives
    // null.
    if (!role)
        return;
    // The role may be an enemy; the cast to PlayerRole then yields nothing and the hero's bar is
    // left alone.
    if (auto hero = role->As<BattleLogic::Roles::PlayerRole>())
        ShowHp(slider.Get(), hpInfo.Get(), *hero);
}

void PlayerInfo::ShowHp(Engine::Slider* slider, Engine::Text* text, const BattleLogic::Roles::Role& role) {
    using Extensions::RoleExtensions;
    const int current = RoleExtensions::GetCurrentProperty(role, Data::RolePropertyEnum::Hp, 0);
    const int origin = RoleExtensions::GetOriginProperty(role, Data::RolePropertyEnum::Hp, 0);
    if (slider) {
        // The maximum is set before the value: on a slider that clamps, going from 100/100 to
        // 120/150 in the other order would cut 120 down to 100.
        slider->SetMaxValue(static_cast<float>(origin));
        slider->SetValue(static_cast<float>(current));
    }
    if (text)
        text->SetText(std::to_string(current) + "/" + std::to_string(origin));
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
