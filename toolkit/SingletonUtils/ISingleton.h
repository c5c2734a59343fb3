#pragma once

namespace Quenda::Toolkit::SingletonUtils {

// Anything that becomes the one instance of its type.
class ISingleton {
  public:
    virtual ~ISingleton() = default;
    // Runs once when an instance becomes the singleton.
    virtual void OnSingletonInit() = 0;
};

}  // namespace Quenda::Toolkit::SingletonUtils
