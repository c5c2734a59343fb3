/*
 * Emptiness tests for C strings and string views.
 */
#include "toolkit/Extensions/StringExtension.h"

namespace Quenda::Toolkit::Extensions {

bool StringExtension::IsNullOrEmpty(const char* text) {
    // The null test comes first because *text must not read through a null pointer.
    return text == nullptr || *text == '\0';
}

bool StringExtension::IsNullOrEmpty(std::string_view text) {
    return text.empty();
}

}  // namespace Quenda::Toolkit::Extensions
