#pragma once
#include "engine/core/Vector.h"

namespace Quenda::Toolkit::Extensions {

// Copies of 2D vectors with single components replaced or moved.
class Vector2Extension {
  public:
    static Engine::Vector2 UniValue(float value);
    static Engine::Vector2 SetX(Engine::Vector2 v, float x);
    static Engine::Vector2 SetY(Engine::Vector2 v, float y);
    static Engine::Vector2 AddX(Engine::Vector2 v, float x);
    static Engine::Vector2 AddY(Engine::Vector2 v, float y);
    static Engine::Vector2 Add(Engine::Vector2 v, float x, float y);
    static Engine::Vector2 Add(Engine::Vector2 v, Engine::Vector2 other);
    // Squared distance; cheaper than Distance when only comparing.
    static float Distance2(Engine::Vector2 v, Engine::Vector2 other);
    static float Distance(Engine::Vector2 v, Engine::Vector2 other);
};

}  // namespace Quenda::Toolkit::Extensions
