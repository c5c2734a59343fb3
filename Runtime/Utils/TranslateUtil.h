#pragma once
#include <string>

#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RolePropertyEnum.h"

namespace Runtime::Utils {

// The Chinese display names of the property enumerations, followed directly by a suffix.
class TranslateUtil {
  public:
    static std::string Translate(Data::RolePropertyEnum property, const std::string& suffix);
    static std::string Translate(Data::PlayerPropertyEnum property, const std::string& suffix);
    // A property's value as shown: the rates (critical chance and damage) are percentages.
    static std::string Value(Data::RolePropertyEnum property, int value);
};

}  // namespace Runtime::Utils
