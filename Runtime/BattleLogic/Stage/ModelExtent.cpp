/*
 * Measures how far the visible images of a model reach from its pivot, by growing one upright
 * bounding box over all of them and then expressing its edges relative to the pivot.
 */
#include "Runtime/BattleLogic/Stage/ModelExtent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Runtime::BattleLogic::Stage {

ModelExtent ModelExtent::Measure(const Engine::SceneObject& model) {
    const Engine::Vector2 pivot = model.GetTransform().CanvasPivot();
    constexpr float inf = std::numeric_limits<float>::infinity();
    float left = inf, right = -inf, bottom = inf, top = -inf;
    std::vector<Engine::Image*> images;
    model.GetComponentsInChildren(images);
    for (const Engine::Image* image : images) {
        if (image->GetColor().a <= 0 || !image->Enabled())
            continue;
        const auto place = image->GetTransform().CanvasPlacement();
        // The corners of the turned rect bound it.
        const float radians = place.angle * 3.14159265f / 180.0f;
        const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
        // Half the width of the upright box around the turned rect: 100 by 40 at 90 degrees gives
        // a halfW of 20 and a halfH of 50.
        const float halfW = (place.size.x * c + place.size.y * s) / 2;
        const float halfH = (place.size.x * s + place.size.y * c) / 2;
        left = std::min(left, place.centre.x - halfW);
        right = std::max(right, place.centre.x + halfW);
        bottom = std::min(bottom, place.centre.y - halfH);
        top = std::max(top, place.centre.y + halfH);
    }
    // Still infinite when no image was counted; the extent is then all zero.
    if (left > right)
        return {};
    // With the pivot at x 100 and edges at 60 and 150, back is 40 and front 50.
    return {pivot.x - left, right - pivot.x, bottom - pivot.y, top - pivot.y};
}

}  // namespace Runtime::BattleLogic::Stage
