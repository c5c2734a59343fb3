/*
 * Gives a scene object one tooltip source, reusing a component that is already there and replacing
 * its content, so a pooled object can be attached again.
 */
#include "Runtime/WindowLogic/Base/TooltipSource.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::Base::TooltipSource)

namespace Runtime::WindowLogic::Base {

TooltipSource& TooltipSource::Attach(Engine::SceneObject& object, std::function<TooltipContent()> content) {
    auto* source = object.GetComponent<TooltipSource>();
    if (!source)
        source = &object.AddComponent<TooltipSource>();
    source->Content = std::move(content);
    return *source;
}

}  // namespace Runtime::WindowLogic::Base
