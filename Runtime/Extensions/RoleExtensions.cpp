/*
 * Reads and changes a role's Origin and Current property maps. The Add forms read the old value
 * through the getters, clamp the sum and store it. For hit points the two maps are tied together:
 * Origin is the maximum that limits a heal, and raising it also raises Current. A change to
 * Current ends by telling the battle window, while a change to Origin does so only through that
 * tie.
 */
#include "Runtime/Extensions/RoleExtensions.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/BattleLogic/Roles/Role.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/IntMath.h"

namespace Runtime::Extensions {

using EventDefine::UIEventDefine;

int RoleExtensions::GetProperty(const Role& role, Data::RoleTypeEnum type, RolePropertyEnum property,
                                int defaultValue) {
    return type == Data::RoleTypeEnum::Origin ? GetOriginProperty(role, property, defaultValue)
                                              : GetCurrentProperty(role, property, defaultValue);
}

int RoleExtensions::GetCurrentProperty(const Role& role, RolePropertyEnum property, int defaultValue) {
    // An absent property differs from a stored 0: with a default of 5, the first reads as 5 and
    // the second as 0.
    const int* value = role.Current.Find(property);
    return value ? *value : defaultValue;
}

int RoleExtensions::GetOriginProperty(const Role& role, RolePropertyEnum property, int defaultValue) {
    const int* value = role.Origin.Find(property);
    return value ? *value : defaultValue;
}

// Unlike AddCurrentProperty, this can store 0 or less, and it sends nothing to the battle window.
void RoleExtensions::SetCurrentProperty(Role& role, RolePropertyEnum property, int value) {
    role.Current[property] = value;
}

void RoleExtensions::SetOriginProperty(Role& role, RolePropertyEnum property, int value) {
    role.Origin[property] = value;
}

void RoleExtensions::InitProperty(Role& role, RolePropertyEnum property, int value) {
    role.Origin[property] = value;
    role.Current[property] = value;
}

void RoleExtensions::AddCurrentProperty(Role& role, RolePropertyEnum property, int change) {
    const int before = GetCurrentProperty(role, property);
    // The floor of 1 means that this path cannot kill: 5 hit points with a change of -9 are stored
    // as 1.
    int after = std::max(1, Engine::IntMath::Add(before, change));
    // A heal stops at the maximum, as Cure's does; hit points already above a lowered maximum
    // are not brought down by it.
    if (property == RolePropertyEnum::Hp && change > 0)
        after = std::min(after, std::max(before, GetOriginProperty(role, RolePropertyEnum::Hp)));
    // With a maximum of 100 and a heal of 30, 90 hit points become 100, while 120 stay at 120.
    role.Current[property] = after;
    UpdateInfo(role);
}

void RoleExtensions::AddOriginProperty(Role& role, RolePropertyEnum property, int value, int& changeValue) {
    const int before = GetOriginProperty(role, property);
    const int after = std::max(0, Engine::IntMath::Add(before, value));
    // Stored before the current hit points are raised, since AddCurrentProperty reads it as the
    // cap: at 100 of 100, adding 20 gives 120 of 120, but against the old maximum Current would
    // stay at 100.
    role.Origin[property] = after;
    // Reports the change that took effect, not the one asked for: 3 with a value of -5 stops at 0
    // and gives -3.
    changeValue = Engine::IntMath::Add(after, Engine::IntMath::Mul(before, -1));
    // A raised maximum raises the current hit points with it; a lowered one leaves them.
    if (property == RolePropertyEnum::Hp && changeValue > 0)
        AddCurrentProperty(role, RolePropertyEnum::Hp, changeValue);
}

void RoleExtensions::AddOriginProperty(Role& role, RolePropertyEnum property, int value) {
    int changeValue = 0;
    AddOriginProperty(role, property, value, changeValue);
}

void RoleExtensions::AddOriginProperty(Role& role,
                                       const std::vector<Data::RoleProperty::PropertyData>& propertyDatas) {
    // Entries for the same property add up, but each is clamped before the next, so order matters:
    // from 0, -5 then 5 ends at 5, while 5 then -5 ends at 0.
    for (const auto& data : propertyDatas) AddOriginProperty(role, data.propertyEnum, data.value);
}

void RoleExtensions::AddProperty(Role& role, Data::RoleTypeEnum type, RolePropertyEnum property, int value) {
    if (type == Data::RoleTypeEnum::Origin)
        AddOriginProperty(role, property, value);
    else
        AddCurrentProperty(role, property, value);
}

void RoleExtensions::UpdateInfo(Role& role) {
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
        UIEventDefine::InBattleUI::BattleUIType::UpdateRoleInfo, Engine::Ref<Role>(&role));
}

// Tests equality, so hit points above a lowered maximum do not count as full.
bool RoleExtensions::IsFullLife(const Role& role) {
    return GetCurrentProperty(role, RolePropertyEnum::Hp) == GetOriginProperty(role, RolePropertyEnum::Hp);
}

// A role without an Hp entry reads as 0 and therefore counts as dead.
bool RoleExtensions::IsDead(const Role& role) {
    return GetCurrentProperty(role, RolePropertyEnum::Hp) <= 0;
}

}  // namespace Runtime::Extensions
