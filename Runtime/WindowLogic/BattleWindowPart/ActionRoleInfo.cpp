/*
 * Shows one role's hit points, name and buff icons in a bar that follows the role's model. Binding
 * a role sets the name and makes the bar visible; after that, bus messages about that role refresh
 * its hit points and icons, while the frame update moves the bar and hides it once the role is
 * dead or its model is gone. The placement is cached and redone only when something it depends on
 * changes. Icons are borrowed from the buff manager's pool and handed back at the next buff
 * update.
 */
#include "Runtime/WindowLogic/BattleWindowPart/ActionRoleInfo.h"

#include <algorithm>

#include "Runtime/WindowLogic/Base/TooltipText.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"

#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/BattleLogic/Stage/StageLayout.h"
#include "Runtime/Data/Buffs/BuffLoader.h"
#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/WindowLogic/BattleWindowPart/Buff.h"
#include "Runtime/WindowLogic/BattleWindowPart/HpBar.h"
#include "Runtime/WindowLogic/BattleWindowPart/PlayerInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::ActionRoleInfo)

namespace Runtime::WindowLogic::BattleWindowPart {

using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;

void ActionRoleInfo::OnCreate() {
    slider = Engine::Ref<Engine::Slider>(
        TransformExtensions::FindGet<Engine::Slider>(GetTransform(), "HpProgress"));
    hpInfo = Engine::Ref<Engine::Text>(
        TransformExtensions::FindGetInChildren<Engine::Text>(GetTransform(), "HpProgress"));
    nameText = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(GetTransform(), "Name"));
    // A role may have been bound before the children were found; binding it again fills in the
    // name and visibility that had nothing to act on then.
    SetRole(role);
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &ActionRoleInfo::OnCommonUiShow);
    bus.Subscribe<UIEventDefine::InBattleUI::UpdateBuff>(*this, &ActionRoleInfo::OnHandleMessage);
}

void ActionRoleInfo::SetRole(Engine::Ref<BattleLogic::Roles::Role> bound) {
    role = std::move(bound);
    // Forgets the cached placement, so Follow places the bar afresh for the new role.
    placedOver = nullptr;
    if (nameText && role) {
        // Stays empty when no profession or role manager is found, which also wipes the previous
        // role's name.
        std::string name;
        if (role.As<BattleLogic::Roles::PlayerRole>()) {
            if (const auto* profession =
                    GameLogic::Managers::UserManager::Instance().CurrentProfessionConfig())
                name = profession->professionName;
        } else if (auto* roles = BattleLogic::Managers::RoleManager::Current()) {
            name = roles->EnemyName();
        }
        nameText->SetText(name);
    }
    // Must come before Follow, which may hide the bar again at once but never turns it on.
    Show(static_cast<bool>(role));
    Follow();
}

void ActionRoleInfo::Show(bool on) {
    shown = on;
    if (slider)
        slider->GetSceneObject().SetActive(on);
    if (nameText)
        nameText->GetSceneObject().SetActive(on);
    if (Engine::SceneObject* frame = GetSceneObject().Find("Frame"))
        frame->SetActive(on);
}

void ActionRoleInfo::OnUpdate() {
    // Where the bar stands only shows; headless, it would be most of the fight's frame.
    if (Engine::Application::IsDrawn())
        Follow();
}

void ActionRoleInfo::OnCommonUiShow(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such messages are ignored, as are those for the other role.
    const auto* changed = std::any_cast<Engine::Ref<BattleLogic::Roles::Role>>(&m.Ob);
    if (!changed || !*changed || changed->Get() != role.Get())
        return;
    PlayerInfo::ShowHp(slider.Get(), hpInfo.Get(), *role);
}

void ActionRoleInfo::Follow() {
    if (!role)
        return;
    Engine::SceneObject* model = role->GetSceneObject();
    // A model being destroyed must not be read for its transform, so the bar is hidden and its
    // position left alone.
    if (!model || model->IsDestroyed() || model->IsDestroyMarked()) {
        if (shown)
            Show(false);
        return;
    }
    // A dead role's bar stays until its HpBar reports Settled; without an HpBar it goes at once.
    if (shown && Extensions::RoleExtensions::IsDead(*role)) {
        auto* bar = slider ? slider->GetSceneObject().GetComponent<HpBar>() : nullptr;
        if (!bar || bar->Settled())
            Show(false);
    }
    // Takes the larger extent of the two roles, so both bars are placed from the same height: tops
    // of 2 and 3 give 3 for each.
    float tallest = 0;
    if (const auto* animation = role->AnimationControl.Get())
        tallest = animation->Extent().top;
    if (auto* roles = BattleLogic::Managers::RoleManager::Current())
        if (auto other = roles->GetOtherRole(role.Get()); other && other->AnimationControl)
            tallest = std::max(tallest, other->AnimationControl->Extent().top);
    // The later of the two stamps, so a move of either the model or the bar itself triggers a new
    // placement.
    auto stamp = [&] {
        return std::max(model->GetTransform().PlacementStamp(), GetTransform().PlacementStamp());
    };
    if (model == placedOver && tallest == placedTallest && stamp() == placedStamp)
        return;
    constexpr float unit = Engine::Transform::CanvasUnitsPerWorldUnit;
    // Positions are in world units and BarCentre works in canvas units, hence the multiplication
    // here and the division afterwards; z is kept.
    const Engine::Vector2 at = role->GetPosition();
    const Engine::Vector2 centre = BattleLogic::Stage::StageLayout::BarCentre(
        {at.x * unit, at.y * unit}, tallest, static_cast<bool>(role.As<BattleLogic::Roles::PlayerRole>()));
    GetTransform().SetPosition({centre.x / unit, centre.y / unit, GetTransform().Position().z});
    // The stamp is read again after SetPosition, since that move may change the bar's own stamp
    // and the old value would then cause a new placement every frame.
    placedOver = model, placedTallest = tallest, placedStamp = stamp();
}

void ActionRoleInfo::OnHandleMessage(const UIEventDefine::InBattleUI::UpdateBuff& m) {
    if (m.Role && m.Role.Get() == role.Get())
        UpdateBuffs(m.Dictionary);
}

void ActionRoleInfo::UpdateBuffs(const BuffMap& dictionary) {
    auto* manager = BattleLogic::Managers::BuffManager::Current();
    if (!manager)
        return;
    auto& pool = manager->BuffPool();
    // Everything is returned before anything is taken, so the same items can serve again. Both
    // lists are emptied together, as their pointers belong to items now back in the pool.
    for (auto* p : taken) pool.Release(*p);
    taken.clear();
    buffs.clear();
    int a = 0;
    for (const auto& [id, loader] : dictionary) {
        // Skipped buffs do not advance the slot counter, so the icons close up without gaps.
        if (!loader || loader->CanClear())
            continue;
        BattleLogic::Managers::BuffManager::PooledBuff* pooled = nullptr;
        try {
            pooled = &pool.Get();
        } catch (const Engine::NullReferenceError& error) {
            // Without the icon template the bar still shows its hit points.
            Utils::LogUtil::Log<ActionRoleInfo>(error.what(), Engine::LogType::Error);
            // Icons placed before the failure are already in taken, so the next update releases
            // them.
            return;
        }
        Engine::SceneObject* item = pooled->item.Get();
        if (!item) {
            // The entry has lost its object; it goes back here because it never reaches taken.
            pool.Release(*pooled);
            continue;
        }
        // A pooled item gets its behaviour the first time a bar shows it.
        Buff* icon = item->GetComponent<Buff>();
        if (!icon)
            icon = &item->AddComponent<Buff>();
        auto& t = icon->GetTransform();
        icon->GetSceneObject().SetParent(&GetSceneObject());
        t.SetLocalScale({1, 1, 1});
        // Three icons to a row; further rows stack upwards.
        const float s = t.SizeDelta().x + 10;
        // Column is the remainder and row the whole quotient. With icons 50 wide, s is 60, and a =
        // 4 lands in column 1, row 1, at x = 70, y = 30.
        t.SetLocalPosition({10 + s * static_cast<float>(a % 3), s * static_cast<float>(a / 3) - 30, 0});
        icon->SetText(loader->Layer, manager->BuffIcon(loader->Buff.id));
        icon->SetLabel(loader->Buff.buffName, loader->Buff.buffType == Data::Buffs::BuffType::Debuff);
        // Captures copies of the buff and its layer count, so the tooltip does not depend on the
        // loader living on; the count shown changes with the next UpdateBuffs.
        Base::TooltipSource::Attach(icon->GetSceneObject(), [buff = loader->Buff, layers = loader->Layer] {
            return Base::TooltipText::Buff(buff, layers);
        });
        taken.push_back(pooled);
        buffs.push_back(icon);
        ++a;
    }
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
