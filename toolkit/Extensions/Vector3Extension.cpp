/*
 * Builds changed copies of 3D vectors and measures the distance between two points. Vectors arrive
 * by value, so a caller must use the result to see the change.
 */
#include "toolkit/Extensions/Vector3Extension.h"

#include <cmath>

namespace Quenda::Toolkit::Extensions {

using Engine::Vector3;

Vector3 Vector3Extension::UniValue(float value) {
    return {value, value, value};
}
Vector3 Vector3Extension::SetX(Vector3 v, float x) {
    return {x, v.y, v.z};
}
Vector3 Vector3Extension::SetY(Vector3 v, float y) {
    return {v.x, y, v.z};
}
Vector3 Vector3Extension::SetZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}
Vector3 Vector3Extension::AddX(Vector3 v, float x) {
    return {v.x + x, v.y, v.z};
}
Vector3 Vector3Extension::AddY(Vector3 v, float y) {
    return {v.x, v.y + y, v.z};
}
Vector3 Vector3Extension::AddZ(Vector3 v, float z) {
    return {v.x, v.y, v.z + z};
}
Vector3 Vector3Extension::Add(Vector3 v, float x, float y, float z) {
    return {v.x + x, v.y + y, v.z + z};
}
Vector3 Vector3Extension::Add(Vector3 v, Vector3 other) {
    return v + other;
}

float Vector3Extension::Distance2(Vector3 v, Vector3 other) {
    float dx = v.x - other.x;
    float dy = v.y - other.y;
    float dz = v.z - other.z;
    // For (1, 2, 3) and (3, 5, 9) this is 4 + 9 + 36 = 49, and Distance gives 7. A difference
    // beyond about 1.8e19 overflows the float square to infinity.
    return dx * dx + dy * dy + dz * dz;
}

float Vector3Extension::Distance(Vector3 v, Vector3 other) {
    return std::sqrt(Distance2(v, other));
}

}  // namespace Quenda::Toolkit::Extensions
