/*
 * Builds a shop offer, moving the skill list in so a temporary is not copied.
 */
#include "Runtime/Data/Skills/SkillBean.h"

namespace Runtime::Data::Skills {

SkillBean::SkillBean(int priceCoefficient, std::vector<SkillData> list)
    : List(std::move(list)), PriceCoefficient(priceCoefficient) {}

}  // namespace Runtime::Data::Skills
