/*
 * Takes the sorting layer and order from a template, offering the present values as fallbacks for
 * missing fields.
 */
#include "engine/ui/SortingGroup.h"

#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::SortingGroup)

namespace Engine {

void SortingGroup::Configure(const TemplateFields& fields) {
    sortingLayer = fields.GetString("sortingLayer", sortingLayer);
    sortingOrder = fields.GetInt("sortingOrder", sortingOrder);
}

}  // namespace Engine
