/*
 * Reaches the transform and name through the owning object, so both need an attached component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return object->GetTransform();
}
const std::string& Component::Name() const {
    return object->Name();
}
void Component::Configure(const TemplateFields&) {}

}  // namespace Engine
