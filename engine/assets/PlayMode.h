#pragma once
#include "engine/core/EnumNames.h"

namespace Engine {

// Where a package reads its assets: the content folder itself (development) or the packed,
// scrambled bundles beside the executable (every normal run).
enum class PlayMode { EditorSimulate = 0, Offline = 1 };

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::PlayMode, {EditorSimulate, "EditorSimulate"}, {Offline, "Offline"})
