/*
 * Absolute values for float and int.
 */
#include "toolkit/Extensions/NumberExtensions.h"

#include <cmath>

namespace Quenda::Toolkit::Extensions {

float NumberExtensions::Abs(float value) {
    return std::fabs(value);
}

int NumberExtensions::Abs(int value) {
    // The unsigned subtraction wraps instead of overflowing as signed negation would; -5 gives 5.
    return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
}

}  // namespace Quenda::Toolkit::Extensions
