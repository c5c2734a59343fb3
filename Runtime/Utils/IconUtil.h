#pragma once
#include <string>

#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RolePropertyEnum.h"

namespace Runtime::Utils {

// The sprite names of the property icons ("Icons" sheet): a hero property has its own
// ("Icon" and the property's name), a run property the icon of what it raises.
class IconUtil {
  public:
    IconUtil() = delete;

    static std::string PropertyIcon(Data::RolePropertyEnum property);
    static std::string PropertyIcon(Data::PlayerPropertyEnum property);
};

}  // namespace Runtime::Utils
