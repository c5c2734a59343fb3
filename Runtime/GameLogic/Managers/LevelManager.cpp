#include "Runtime/GameLogic/Managers/LevelManager.h"

#include <algorithm>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "engine/core/Errors.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::Managers {

using EventDefine::BattleEvent;
using Quenda::Toolkit::StorageUtils::StorageExtensions;

LevelManager::LevelManager() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<BattleEvent::BattleOutEvent>(
        *this, &LevelManager::OnBattleOut);
}

void LevelManager::Init(std::function<void()> finishAction) {
    auto done = [this, finishAction] {
        if (finishAction)
            finishAction();
        UpdateCurrent();
    };
    GameManager::Instance().StartRoutine(Utils::AssetsLoadUtil::LoadAllAssetSync<Data::LevelData>(
        "Level0", [this](auto level) { levels.Add(level->Value.id, level->Value); }, done));
}

void LevelManager::UpdateCurrent() {
    userMaxLevelId = StorageExtensions::GetInt(this, "userMaxLevelId", userMaxLevelId);
    const Data::LevelData* level = levels.Find(userMaxLevelId);
    if (!level)
        throw Engine::KeyNotFoundError("No level with id " + std::to_string(userMaxLevelId));
    currentData = *level;
}

void LevelManager::OnBattleOut(const BattleEvent::BattleOutEvent& message) {
    if (message.BattleOutType == BattleEvent::BattleOutEvent::BattleOutEnum::Win)
        Win();
}

void LevelManager::Win() {
    auto* battle = BattleLogic::Managers::BattleManager::Current();
    int playedId = battle ? battle->LevelData().id : currentData.id;
    if (playedId != userMaxLevelId)
        return;
    userMaxLevelId = std::min(MaxLevelIndex(), userMaxLevelId + 1);
    StorageExtensions::SaveInt(this, "userMaxLevelId", userMaxLevelId, true);
}

}  // namespace Runtime::GameLogic::Managers
