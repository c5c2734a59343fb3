#pragma once
#include <vector>

#include "Runtime/Data/RoleProperty/PropertyData.h"
#include "Runtime/Data/RolePropertyEnum.h"
#include "Runtime/Data/RoleTypeEnum.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::Extensions {

// Reads and writes of a role's two property maps. The Add forms clamp (current values at 1,
// origin values at 0) and are what every game rule uses; the Set forms store as given.
class RoleExtensions {
  public:
    using Role = BattleLogic::Roles::Role;
    using RolePropertyEnum = Data::RolePropertyEnum;

    RoleExtensions() = delete;

    static int GetProperty(const Role& role, Data::RoleTypeEnum type, RolePropertyEnum property,
                           int defaultValue = 0);
    static int GetCurrentProperty(const Role& role, RolePropertyEnum property, int defaultValue = 0);
    static int GetOriginProperty(const Role& role, RolePropertyEnum property, int defaultValue = 0);
    static void SetCurrentProperty(Role& role, RolePropertyEnum property, int value);
    static void SetOriginProperty(Role& role, RolePropertyEnum property, int value);
    static void InitProperty(Role& role, RolePropertyEnum property, int value);
    static void AddCurrentProperty(Role& role, RolePropertyEnum property, int change);
    static void AddOriginProperty(Role& role, RolePropertyEnum property, int value, int& changeValue);
    static void AddOriginProperty(Role& role, RolePropertyEnum property, int value);
    static void AddOriginProperty(Role& role,
                                  const std::vector<Data::RoleProperty::PropertyData>& propertyDatas);
    static void AddProperty(Role& role, Data::RoleTypeEnum type, RolePropertyEnum property, int value);
    static void UpdateInfo(Role& role);
    static bool IsFullLife(const Role& role);
    static bool IsDead(const Role& role);
};

}  // namespace Runtime::Extensions
