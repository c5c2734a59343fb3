#include "toolkit/Extensions/BoolExtension.h"

namespace Quenda::Toolkit::Extensions {

int BoolExtension::Int(bool value) {
    return value ? 1 : 0;
}

int BoolExtension::IntReverse(bool value) {
    return value ? 1 : -1;
}

int BoolExtension::IntReverse(bool value, int amount) {
    // Negate in unsigned arithmetic: wraps instead of overflowing.
    return value ? amount : static_cast<int>(0u - static_cast<unsigned>(amount));
}

}  // namespace Quenda::Toolkit::Extensions
