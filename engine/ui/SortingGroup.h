#pragma once
#include <string>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

// Draws a whole subtree as one unit at its sorting layer and order, so a model's parts stay
// together in front of or behind other models.
class SortingGroup : public Component {
  public:
    ENGINE_COMPONENT("Engine", "SortingGroup")

    const std::string& SortingLayerName() const { return sortingLayer; }
    void SetSortingLayerName(std::string layer) { sortingLayer = std::move(layer); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    void Configure(const TemplateFields& fields) override;

  private:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

}  // namespace Engine
