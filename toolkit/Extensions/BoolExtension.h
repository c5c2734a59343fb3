#pragma once

namespace Quenda::Toolkit::Extensions {

class BoolExtension {
  public:
    // 1 for true, 0 for false.
    static int Int(bool value);
    // 1 for true, -1 for false.
    static int IntReverse(bool value);
    // `amount` for true, its negation for false (the smallest int negates to itself).
    static int IntReverse(bool value, int amount);
};

}  // namespace Quenda::Toolkit::Extensions
