#pragma once
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

// Root of a UI tree: a portrait reference space of 1080 x 1920 units scaled to the window.
// Canvases draw by sorting layer, then order; the top-most gets the pointer first.
class Canvas : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "Canvas")

    static constexpr Vector2 ReferenceResolution{1080, 1920};
    // Sorting layers from back to front.
    static int SortingLayerRank(const std::string& layer);

    const std::string& SortingLayerName() const { return sortingLayer; }
    // Both change the draw order, which is kept while the tree stands.
    void SetSortingLayerName(std::string layer);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order);

    void Configure(const TemplateFields& fields) override;

  protected:
    void OnCreate() override;

  private:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

}  // namespace Engine
