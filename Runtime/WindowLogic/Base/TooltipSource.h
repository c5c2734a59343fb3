#pragma once
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Runtime::WindowLogic::Base {

// What a tooltip shows: a name and a description of its level, layers or value.
struct TooltipContent {
    std::string Title;
    std::string Body;
};

// Marks a control as having a tooltip. The content is asked for when the tooltip opens, so it
// is always current (a buff's layers, a counter's value).
class TooltipSource : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.Base", "TooltipSource")

    std::function<TooltipContent()> Content;

    // The source on the object, adding one if needed, with its content set.
    static TooltipSource& Attach(Engine::SceneObject& object, std::function<TooltipContent()> content);
};

}  // namespace Runtime::WindowLogic::Base
