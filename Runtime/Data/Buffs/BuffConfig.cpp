/*
 * Defines the JSON conversions of BuffConfig; a member missing from the list is not converted.
 */
#include "Runtime/Data/Buffs/BuffConfig.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Buffs {

QUENDA_JSON_DEFINE(BuffConfig, id, buffName, buffInfo, buffType, reduceStyle, reduceStep, buffEffect,
                   stackableEffect, effectValue)
}  // namespace Runtime::Data::Buffs
