#include "Runtime/GameLogic/Managers/PayManager.h"

#include "Runtime/Extensions/RoleExtensions.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"

namespace Runtime::GameLogic::Managers {

using Extensions::RoleExtensions;

int PayManager::GetSummaryCoin(int levelId, int index, bool isWin) {
    // Single precision throughout, in the order written, then truncated.
    const float base = static_cast<float>(RoleExtensions::WrapAdd(RoleExtensions::WrapMul(levelId, 10), 10));
    float t = (isWin ? 1.0f : 0.2f) * static_cast<float>(RoleExtensions::WrapMul(index, 5));
    t = t * (levelId == LevelManager::Instance().MaxLevelIndex() ? 1.0f : 0.5f);
    return static_cast<int>(t + base);
}

}  // namespace Runtime::GameLogic::Managers
