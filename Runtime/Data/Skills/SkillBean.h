#pragma once
#include <vector>

#include "Runtime/Data/Skills/SkillData.h"
#include "engine/core/TypeName.h"

namespace Runtime::Data::Skills {

// One offer of the skill shop: the skills on sale and the percent applied to their prices.
class SkillBean {
  public:
    ENGINE_TYPE_NAME("Runtime.Data.Skills", "SkillBean")

    SkillBean(int priceCoefficient, std::vector<SkillData> list);

    std::vector<SkillData> List;
    int PriceCoefficient = 100;
};

}  // namespace Runtime::Data::Skills
