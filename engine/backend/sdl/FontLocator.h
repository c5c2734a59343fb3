#pragma once
#include <string>

namespace Engine {

// Finds a font that covers Simplified Chinese: fontconfig's best match for the language first,
// then a few paths Debian's CJK font packages install. Empty when the system has none.
class FontLocator {
  public:
    static std::string FindCjkFont();
};

}  // namespace Engine
