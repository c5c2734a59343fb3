#pragma once
#include "Runtime/Data/PlayerPropertyEnum.h"
#include "Runtime/Data/RolePropertyEnum.h"

namespace Runtime::GameLogic::Managers {

// Every price and reward formula, kept in one place so a shown price and the charge agree; the
// rewards' numbers are the levels' (LevelData). Fractions truncate toward zero.
class PayManager {
  public:
    PayManager() = delete;

    // Price of the next level of an upgrade of base cost initCost after currentLevel levels.
    static int GetRoleCostAmount(int initCost, int currentLevel);
    static int GetRoleCostAmountOfId(int id, Data::RolePropertyEnum property);
    static int GetRoleCostAmountOfId(int id, Data::PlayerPropertyEnum property);
    // Coins paid at the end of a run of level levelId that reached layer index, by the loaded
    // level's numbers (a resumed run pays what the content says today).
    static int GetSummaryCoin(int levelId, int index, bool isWin);
    // Coins for one rewarded video on the home screen: the highest unlocked level's.
    static int GetAdCoin();
    // Copper for one rewarded video during a run.
    static int GetAdCopper() { return 20; }
};

}  // namespace Runtime::GameLogic::Managers
