/*
 * Builds changed copies of 2D vectors and measures the distance between two points. Vectors arrive
 * by value, so the caller's own stays unchanged.
 */
#include "toolkit/Extensions/Vector2Extension.h"

#include <cmath>

namespace Quenda::Toolkit::Extensions {

using Engine::Vector2;

Vector2 Vector2Extension::UniValue(float value) {
    return {value, value};
}
Vector2 Vector2Extension::SetX(Vector2 v, float x) {
    return {x, v.y};
}
Vector2 Vector2Extension::SetY(Vector2 v, float y) {
    return {v.x, y};
}
Vector2 Vector2Extension::AddX(Vector2 v, float x) {
    return {v.x + x, v.y};
}
Vector2 Vector2Extension::AddY(Vector2 v, float y) {
    return {v.x, v.y + y};
}
Vector2 Vector2Extension::Add(Vector2 v, float x, float y) {
    return {v.x + x, v.y + y};
}
Vector2 Vector2Extension::Add(Vector2 v, Vector2 other) {
    return v + other;
}

float Vector2Extension::Distance2(Vector2 v, Vector2 other) {
    float dx = v.x - other.x;
    float dy = v.y - other.y;
    // Squaring drops the sign, so the order of the points does not matter: (1, 2) and (4, 6) give
    // 9 + 16 = 25.
    return dx * dx + dy * dy;
}

float Vector2Extension::Distance(Vector2 v, Vector2 other) {
    // The root of the squared distance, so 25 becomes 5.
    return std::sqrt(Distance2(v, other));
}

}  // namespace Quenda::Toolkit::Extensions
