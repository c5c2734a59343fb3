#pragma once

namespace Quenda::Toolkit::Extensions {

class NumberExtensions {
  public:
    static float Abs(float value);
    // The smallest int comes back unchanged, as two's complement negation gives it.
    static int Abs(int value);
};

}  // namespace Quenda::Toolkit::Extensions
