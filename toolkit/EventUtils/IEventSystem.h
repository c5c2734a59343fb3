#pragma once

namespace Quenda::Toolkit::EventUtils {

// Marker of an event bus.
class IEventSystem {
  public:
    virtual ~IEventSystem() = default;
};

}  // namespace Quenda::Toolkit::EventUtils
