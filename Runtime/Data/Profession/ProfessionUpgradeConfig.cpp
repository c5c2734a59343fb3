/*
 * Converts the upgrade table to and from JSON and answers four lookups. Each lookup runs the same
 * linear search and differs only in the list it reads and the key field it compares, so role and
 * player properties, gains and costs, all treat absent and repeated entries alike.
 */
#include "Runtime/Data/Profession/ProfessionUpgradeConfig.h"

#include "engine/core/Errors.h"
#include "toolkit/StorageUtils/JsonConvention.h"

namespace Runtime::Data::Profession {

namespace {

// Takes the list by reference because the result points into it; a copied list would leave the
// caller with a dangling pointer.
template <class Entry, class Pred>
const Entry* findSingle(const std::vector<Entry>& list, Pred matches) {
    const Entry* found = nullptr;
    for (const Entry& entry : list) {
        if (!matches(entry))
            continue;
        // The scan goes on past the first match so that a second one is noticed. With entries Hp,
        // Atk, Hp, asking for Hp throws at the third, while asking for Atk returns the second.
        if (found)
            throw Engine::InvalidOperationError("Sequence contains more than one matching element");
        found = &entry;
    }
    return found;
}

}  // namespace

QUENDA_JSON_DEFINE(ProfessionUpgradeConfig, id, roleProperties, rolePropertiesCost, playerProperties,
                   playerPropertiesCost)

const RoleProperty::PropertyData* ProfessionUpgradeConfig::GetProperty(RolePropertyEnum e) const {
    return findSingle(roleProperties,
                      [e](const RoleProperty::PropertyData& p) { return p.propertyEnum == e; });
}

const RoleProperty::PropertyData* ProfessionUpgradeConfig::GetPropertyCost(RolePropertyEnum e) const {
    return findSingle(rolePropertiesCost,
                      [e](const RoleProperty::PropertyData& p) { return p.propertyEnum == e; });
}

const RoleProperty::PlayerPropertyBean* ProfessionUpgradeConfig::GetPlayerProperty(
    PlayerPropertyEnum e) const {
    return findSingle(playerProperties,
                      [e](const RoleProperty::PlayerPropertyBean& b) { return b.playerProperty == e; });
}

const RoleProperty::PlayerPropertyBean* ProfessionUpgradeConfig::GetPlayerPropertyCost(
    PlayerPropertyEnum e) const {
    return findSingle(playerPropertiesCost,
                      [e](const RoleProperty::PlayerPropertyBean& b) { return b.playerProperty == e; });
}

}  // namespace Runtime::Data::Profession
