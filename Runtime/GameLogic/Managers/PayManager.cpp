/*
 * Calculates upgrade prices and coin rewards from the loaded tables and the player's bought
 * levels. Both upgrade overloads fetch the player's record and the profession's cost table, then
 * meet in NextPrice, which applies the shared price formula. Run rewards come from the level's own
 * numbers. No state is kept here, and missing data throws except for the video reward.
 */
#include "Runtime/GameLogic/Managers/PayManager.h"

#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "engine/core/IntMath.h"

namespace Runtime::GameLogic::Managers {

using Engine::IntMath::Add;
using Engine::IntMath::Mul;

int PayManager::GetRoleCostAmount(int initCost, int currentLevel) {
    // Each bought level adds a fifth of the base price, and the cast drops the fraction. Base 12
    // at level 1 gives 12 + 2 = 14, and level 0 costs just the base.
    return Add(initCost, static_cast<int>(static_cast<float>(Mul(initCost, currentLevel)) * 0.2f));
}

namespace {
template <class Entry, class Property>
int NextPrice(int id, const Entry* cost, const Quenda::Toolkit::OrderedMap<Property, int>& levels,
              Property property) {
    if (!cost)
        throw Engine::KeyNotFoundError("Profession " + std::to_string(id) + " has no upgrade cost for " +
                                       Engine::EnumToString(property));
    // The map must hold an entry even for a property never bought; CreateProfessionUpgradeData
    // writes those zeros.
    const int* level = levels.Find(property);
    if (!level)
        throw Engine::KeyNotFoundError("Profession " + std::to_string(id) + " has no bought level for " +
                                       Engine::EnumToString(property));
    return PayManager::GetRoleCostAmount(cost->value, *level);
}

const Data::Profession::ProfessionUpgradeConfig& UpgradeTable(int id) {
    auto* table = UserManager::Instance().GetProfessionUpgradeConfigOfId(id);
    if (!table)
        throw Engine::KeyNotFoundError("No upgrade table for profession " + std::to_string(id));
    return *table;
}
}  // namespace

int PayManager::GetRoleCostAmountOfId(int id, Data::RolePropertyEnum property) {
    // Asking for a price can append a fresh record to the user's list, as the lookup creates one
    // when there is none.
    auto& data = UserManager::Instance().GetProfessionUpgradeDataOfId(id);
    return NextPrice(id, UpgradeTable(id).GetPropertyCost(property), data.RoleAdditionalDic, property);
}

int PayManager::GetRoleCostAmountOfId(int id, Data::PlayerPropertyEnum property) {
    auto& data = UserManager::Instance().GetProfessionUpgradeDataOfId(id);
    return NextPrice(id, UpgradeTable(id).GetPlayerPropertyCost(property), data.PlayerAdditionalDic,
                     property);
}

int PayManager::GetSummaryCoin(int levelId, int index, bool isWin) {
    const Data::LevelData* level = LevelManager::Instance().Levels().Find(levelId);
    if (!level)
        throw Engine::KeyNotFoundError("No level " + std::to_string(levelId) + " to pay a run of");
    // A loss reduces only the layer part, never the base. With base 50, 10 per layer, index 7 and
    // 50 percent, a win pays 120 and a loss 50 + 35 = 85. Multiplying before dividing keeps the
    // fraction until the end.
    const int layers = Mul(level->coinPerLayer, index);
    return Add(level->coinBase, isWin ? layers : Mul(layers, level->lossCoinPercent) / 100);
}

int PayManager::GetAdCoin() {
    auto& levels = LevelManager::Instance();
    const Data::LevelData* level = levels.Levels().Find(levels.UserMaxLevelId());
    // Without a matching level the reward is 0 instead of an error.
    return level ? level->videoCoin : 0;
}

}  // namespace Runtime::GameLogic::Managers
