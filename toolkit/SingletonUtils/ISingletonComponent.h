#pragma once

namespace Quenda::Toolkit::SingletonUtils {

// A singleton that lives on a scene object.
class ISingletonComponent {
  public:
    virtual ~ISingletonComponent() = default;
    // True: destroyed with its scene when another scene loads. False: its scene object survives loads.
    virtual bool IsDestroyOnLoad() const = 0;
};

}  // namespace Quenda::Toolkit::SingletonUtils
