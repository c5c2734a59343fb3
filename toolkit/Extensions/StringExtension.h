#pragma once
#include <string_view>

namespace Quenda::Toolkit::Extensions {

class StringExtension {
  public:
    // True for no text (a null pointer) or the empty text.
    static bool IsNullOrEmpty(const char* text);
    static bool IsNullOrEmpty(std::string_view text);
};

}  // namespace Quenda::Toolkit::Extensions
