/*
 * Holds a canvas's sorting keys and sets up its transform as a canvas root on creation. Changing
 * either key reports a tree change, because DrawOrder keeps its sorted list until the tree version
 * moves.
 */
#include "engine/ui/Canvas.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/World.h"

ENGINE_REGISTER_COMPONENT(Engine::Canvas)

namespace Engine {

int Canvas::SortingLayerRank(const std::string& layer) {
    static const std::array<const char*, 4> order{"bg", "Default", "Game", "Ui"};
    for (std::size_t i = 0; i < order.size(); ++i)
        if (layer == order[i])
            return static_cast<int>(i);
    // An unlisted name ranks with "Default", so a misspelt layer still draws, behind "Game" and
    // "Ui".
    return 1;
}

void Canvas::SetSortingLayerName(std::string layer) {
    sortingLayer = std::move(layer);
    World::TreeChanged();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder = order;
    World::TreeChanged();
}

void Canvas::Configure(const TemplateFields& fields) {
    sortingLayer = fields.GetString("sortingLayer", sortingLayer);
    sortingOrder = fields.GetInt("sortingOrder", sortingOrder);
    World::TreeChanged();
}

void Canvas::OnCreate() {
    GetTransform().SetCanvasRoot(ReferenceResolution);
}

}  // namespace Engine
