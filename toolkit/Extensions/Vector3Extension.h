#pragma once
#include "engine/core/Vector.h"

namespace Quenda::Toolkit::Extensions {

// Copies of 3D vectors with single components replaced or moved.
class Vector3Extension {
  public:
    static Engine::Vector3 UniValue(float value);
    static Engine::Vector3 SetX(Engine::Vector3 v, float x);
    static Engine::Vector3 SetY(Engine::Vector3 v, float y);
    static Engine::Vector3 SetZ(Engine::Vector3 v, float z);
    static Engine::Vector3 AddX(Engine::Vector3 v, float x);
    static Engine::Vector3 AddY(Engine::Vector3 v, float y);
    static Engine::Vector3 AddZ(Engine::Vector3 v, float z);
    static Engine::Vector3 Add(Engine::Vector3 v, float x, float y, float z);
    static Engine::Vector3 Add(Engine::Vector3 v, Engine::Vector3 other);
    // Squared distance; cheaper than Distance when only comparing.
    static float Distance2(Engine::Vector3 v, Engine::Vector3 other);
    static float Distance(Engine::Vector3 v, Engine::Vector3 other);
};

}  // namespace Quenda::Toolkit::Extensions
