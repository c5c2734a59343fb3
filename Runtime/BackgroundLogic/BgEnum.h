/*
 * Numbers the landscapes from 0; BgManager adds one to choose the sheet, so Snow (3) loads "bg4".
 */
#pragma once
// The landscapes of the background.
#include "engine/core/EnumNames.h"

namespace Runtime::BackgroundLogic {

enum class BgEnum : int { Mountain = 0, Desert = 1, Graveyard = 2, Snow = 3 };

}  // namespace Runtime::BackgroundLogic

ENGINE_ENUM_NAMES(Runtime::BackgroundLogic::BgEnum, {Mountain, "Mountain"}, {Desert, "Desert"},
                  {Graveyard, "Graveyard"}, {Snow, "Snow"})
