#pragma once

namespace Quenda::Toolkit::EventUtils {

// Base of every message on the bus: a plain record built by its sender for one dispatch and not
// kept afterwards.
class EventArgBase {};

}  // namespace Quenda::Toolkit::EventUtils
