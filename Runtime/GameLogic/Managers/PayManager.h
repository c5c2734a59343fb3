#pragma once

namespace Runtime::GameLogic::Managers {

// Price and reward formulas, kept in one place so a shown price and the charge agree.
class PayManager {
  public:
    PayManager() = delete;

    // Coins paid at the end of a run of level levelId that reached layer index.
    static int GetSummaryCoin(int levelId, int index, bool isWin);
};

}  // namespace Runtime::GameLogic::Managers
