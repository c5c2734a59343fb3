/*
 * Defines the JSON conversions of ProfessionConfig, including both of its property lists.
 */
#include "Runtime/Data/Profession/ProfessionConfig.h"

#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Profession {

QUENDA_JSON_DEFINE(ProfessionConfig, id, professionName, info, modelKey, propertyConfigs, beans)
}  // namespace Runtime::Data::Profession
